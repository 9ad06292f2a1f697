#include "tests/support/widget_places.h"
#include "tests/support/menu_clicks.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace testing_support {
namespace {

std::string describe(const QRect& place) {
  return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toStdString();
}

std::string describe(const QWidget& control) {
  const auto* label = qobject_cast<const QLabel*>(&control);
  const auto* button = qobject_cast<const QAbstractButton*>(&control);
  const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
  return std::string(control.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

}  // namespace

std::map<const QWidget*, QRect> placesOf(const QWidget& window) {
  std::map<const QWidget*, QRect> places;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (child->isVisible()) places[child] = QRect(child->mapTo(&window, QPoint(0, 0)), child->size());
  }
  return places;
}

void expectNoControlMoved(const std::map<const QWidget*, QRect>& before, const QWidget& window) {
  const std::map<const QWidget*, QRect> after = placesOf(window);
  for (const auto& [control, place] : before) {
    const auto now = after.find(control);
    if (now == after.end()) continue;  // hidden meanwhile
    EXPECT_TRUE(now->second == place) << describe(*control) << " was at " << describe(place) << ", is at "
                                      << describe(now->second);
  }
}

void expectEveryControlInside(const QWidget& window) {
  for (const auto& [control, place] : placesOf(window)) {
    EXPECT_TRUE(window.rect().contains(place)) << describe(*control) << " at " << describe(place) << " leaves the window "
                                               << describe(window.rect());
  }
}

void expectNoControlsOverlap(const QWidget& window) {
  std::map<const QWidget*, QRect> places = placesOf(window);
  std::erase_if(places, [&window](const auto& place) { return place.first->window() != &window; });  // other windows
  for (auto first = places.begin(); first != places.end(); ++first) {
    for (auto second = std::next(first); second != places.end(); ++second) {
      if (first->first->isAncestorOf(second->first) || second->first->isAncestorOf(first->first)) continue;
      EXPECT_FALSE(first->second.intersects(second->second))
          << describe(*first->first) << " at " << describe(first->second) << " overlaps " << describe(*second->first)
          << " at " << describe(second->second);
    }
  }
}

QRect testScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_EQ(screen->geometry().size(), kSmallestScreen) << "the test program's own screen";
  return screen->availableGeometry();
}

void expectWhollyOnScreenCentredOn(const QWidget& window, const QRect& over) {
  const QRect frame = window.frameGeometry();
  const std::string name = window.metaObject()->className();
  EXPECT_TRUE(testScreenArea().contains(frame)) << name << " at " << describe(frame);
  // The window was placed before it knew the borders it would get.
  const int borders = std::max(frame.width() - window.width(), frame.height() - window.height());
  const QPoint offCentre = frame.center() - over.center();
  EXPECT_LE(std::abs(offCentre.x()), borders) << name << " at " << describe(frame) << " over " << describe(over);
  EXPECT_LE(std::abs(offCentre.y()), borders) << name << " at " << describe(frame) << " over " << describe(over);
}

void expectMenuBarEntryOpensCentredOn(QMenuBar* bar, QAction* entry, const std::function<QWidget*()>& opened,
                                      const QRect& over) {
  clickMenuBarEntry(bar, entry);
  QWidget* window = opened();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  expectWhollyOnScreenCentredOn(*window, over);
}

}  // namespace testing_support
