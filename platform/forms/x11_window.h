#pragma once
// The X11 side of Qt's windows, for the few hints that Qt gives a window manager otherwise than
// the forms runtime does.

#include <xcb/xcb.h>

#include <QEvent>
#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

namespace forms {

// The connection behind window's native X window; null when the window has none yet or the
// windows are not X11 windows (other platforms may offer an X connection too).
xcb_connection_t* x11ConnectionOf(const QWidget& window);

// The atom of name, XCB_ATOM_NONE when the server gives none.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Qt (re)writes what the window manager reads at certain events of the window (the native window's
// creation, a new title). Runs amend on window now and right after each such event, for as long
// as the window lives.
void amendAfter(QWidget& window, std::initializer_list<QEvent::Type> events, std::function<void(const QWidget&)> amend);

}  // namespace forms
