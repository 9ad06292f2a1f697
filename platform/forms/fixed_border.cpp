#include "platform/forms/fixed_border.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/forms/x11_window.h"

namespace forms {
namespace {

// The Motif hints record: flags, functions, decorations, input mode, status.
constexpr std::size_t kMotifHintsFields = 5;
constexpr std::size_t kFunctions = 1;
constexpr std::size_t kDecorations = 2;
constexpr std::uint32_t kFunctionsNamed = 1U << 0U;
constexpr std::uint32_t kFunctionResize = 1U << 1U;
constexpr std::uint32_t kDecorationResizeHandles = 1U << 2U;

// Qt names the functions a window allows and always includes resizing; a window that keeps one
// size takes it out, and the handles that go with it.
void withdrawResizing(const QWidget& window) {
  xcb_connection_t* connection = x11ConnectionOf(window);
  if (connection == nullptr) return;
  const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  const auto xWindow = static_cast<xcb_window_t>(window.internalWinId());
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, xWindow, hints, hints, 0, kMotifHintsFields),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != sizeof(std::uint32_t) * kMotifHintsFields) {
    return;
  }
  std::array<std::uint32_t, kMotifHintsFields> fields{};
  std::memcpy(fields.data(), xcb_get_property_value(reply.get()), sizeof(fields));
  if ((fields[0] & kFunctionsNamed) == 0) return;  // no functions named: the window manager decides
  fields[kFunctions] &= ~kFunctionResize;
  fields[kDecorations] &= ~kDecorationResizeHandles;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xWindow, hints, hints, 32, kMotifHintsFields, fields.data());
  xcb_flush(connection);
}

}  // namespace

void setFixedBorder(QWidget& window, Qt::WindowType type, const QSize& size) {
  // CustomizeWindowHint keeps Qt from adding the buttons a window of the type has by default.
  window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(size);
  // Qt writes the Motif hints when it creates the native window; they are amended right after.
  amendAfter(window, {QEvent::WinIdChange}, withdrawResizing);
}

}  // namespace forms
