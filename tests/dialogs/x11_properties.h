#pragma once
// What a window manager reads from a window: its X11 properties, on an X11 display only.

#include <QByteArray>
#include <QWidget>

namespace dialog_testing {

// True when the windows are X11 windows (the tests also run under Xvfb).
bool onX11();

// A property of window's X window as raw bytes; null when the window lacks it or not on X11.
QByteArray windowProperty(const QWidget& window, const char* name);

}  // namespace dialog_testing
