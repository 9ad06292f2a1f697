#pragma once
// A window whose title is empty shows an empty title bar. Qt hands the window manager the
// program's name in place of an empty title; the forms runtime leaves the bar empty.

class QWidget;

namespace forms {

// From now on, whenever window's title is empty, the window manager is told an empty title too,
// also for a native window created later. Where the windowing system takes no such hint (no X11
// display), the window keeps what Qt gives it.
void keepEmptyTitle(QWidget& window);

}  // namespace forms
