#include "tests/support/widget_places.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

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

}  // namespace testing_support
