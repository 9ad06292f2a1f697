#include "platform/forms/empty_title.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace forms {
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Qt writes the raw title into WM_NAME but the program's name into _NET_WM_NAME, which window
// managers prefer; an empty _NET_WM_NAME leaves them the empty title.
void clearWindowManagerTitle(const QWidget& window) {
  if (!window.windowTitle().isEmpty() || window.internalWinId() == 0) return;
  // Other platforms may offer an X connection too, but their windows are not X windows.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  const xcb_atom_t name = internAtom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
  if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()), name, utf8,
                      8, 0, nullptr);
  xcb_flush(connection);
}

// Qt sets the window manager's title when it creates the native window and when the title
// changes; each time, the empty title is put back right after.
class EmptyTitle final : public QObject {
 public:
  explicit EmptyTitle(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::WindowTitleChange) {
      clearWindowManagerTitle(*static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void keepEmptyTitle(QWidget& window) {
  new EmptyTitle(window);
  clearWindowManagerTitle(window);
}

}  // namespace forms
