#include "tests/support/menu_clicks.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

void clickMenuBarEntry(QMenuBar* bar, QAction* entry) {
  // Only a window on the screen takes clicks.
  bar->window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->window()));
  const QRect where = bar->actionGeometry(entry);
  ASSERT_TRUE(where.isValid()) << "the menu bar has no entry " << entry->text().toStdString();
  QTest::mouseClick(bar, Qt::LeftButton, {}, where.center());
}

void clickMenuItem(QMenuBar* bar, QMenu* menu, QAction* item) {
  clickMenuBarEntry(bar, menu->menuAction());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << "the menu did not open";
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  // A click on a disabled item leaves the menu open; the user would close it.
  if (menu->isVisible()) menu->close();
}

}  // namespace testing_support
