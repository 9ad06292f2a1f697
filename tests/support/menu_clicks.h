#pragma once
// Picking menu items with the mouse, as a user does: a click on the menu bar entry, then on the
// item in the menu that opens.

class QAction;
class QMenu;
class QMenuBar;

namespace testing_support {

// Clicks an entry of the menu bar itself (a menu title or an entry without items), showing the
// bar's window first.
void clickMenuBarEntry(QMenuBar* bar, QAction* entry);

// Opens menu from the bar and clicks item in it.
void clickMenuItem(QMenuBar* bar, QMenu* menu, QAction* item);

}  // namespace testing_support
