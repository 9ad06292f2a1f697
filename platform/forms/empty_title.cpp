#include "platform/forms/empty_title.h"

#include <QWidget>

#include "platform/forms/x11_window.h"

namespace forms {
namespace {

// Qt writes the raw title into WM_NAME but the program's name into _NET_WM_NAME, which window
// managers prefer; an empty _NET_WM_NAME leaves them the empty title.
void clearWindowManagerTitle(const QWidget& window) {
  if (!window.windowTitle().isEmpty()) return;
  xcb_connection_t* connection = x11ConnectionOf(window);
  if (connection == nullptr) return;
  const xcb_atom_t name = internAtom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
  if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()), name, utf8,
                      8, 0, nullptr);
  xcb_flush(connection);
}

}  // namespace

void keepEmptyTitle(QWidget& window) {
  // Qt sets the window manager's title when it creates the native window and when the title
  // changes; each time, the empty title is put back right after.
  amendAfter(window, {QEvent::WinIdChange, QEvent::WindowTitleChange}, clearWindowManagerTitle);
}

}  // namespace forms
