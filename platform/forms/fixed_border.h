#pragma once
// A window with a fixed border: it keeps one size, and its title bar holds a close box and no
// minimise or maximise button. The window manager is asked for exactly that: the window flags
// name the close box alone, the smallest size it is told is the largest, and on X11 the Motif
// hints (where Qt always offers resizing) offer no resizing either.

#include <QSize>
#include <Qt>

class QWidget;

namespace forms {

// Gives window of the given type (Qt::Window, Qt::Tool, ...) the fixed border and fixes its size;
// call before the window is first shown.
void setFixedBorder(QWidget& window, Qt::WindowType type, const QSize& size);

}  // namespace forms
