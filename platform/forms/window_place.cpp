#include "platform/forms/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {
namespace {

// Keeps [start, start + length) inside [low, high), at low when it cannot fit.
int keptInside(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

QPoint keptInside(const QPoint& start, const QSize& size, const QRect& area) {
  return {keptInside(start.x(), size.width(), area.left(), area.left() + area.width()),
          keptInside(start.y(), size.height(), area.top(), area.top() + area.height())};
}

// The title bar and borders the window manager will give a window that has not shown yet, which
// does not know its own: those of the owner, else those of any window on show.
QMargins decoration(const QWidget* owner) {
  const QWidget* shown = owner;
  if (shown == nullptr) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
    if (found == windows.end()) return {};
    shown = *found;
  }
  const QRect frame = shown->frameGeometry();
  const QRect client = shown->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

QPoint centredInside(const QSize& frameSize, const QRect& over, const QRect& area) {
  const QPoint centred =
      over.topLeft() + QPoint((over.width() - frameSize.width()) / 2, (over.height() - frameSize.height()) / 2);
  return keptInside(centred, frameSize, area);
}

QPoint besideOrOver(const QSize& frameSize, const QRect& owner, const QRect& over, const QRect& area) {
  const int rightOfOwner = owner.left() + owner.width();
  const int leftOfOwner = owner.left() - frameSize.width();
  QPoint place = over.topLeft();
  if (rightOfOwner + frameSize.width() <= area.left() + area.width()) {
    place = {rightOfOwner, owner.top()};
  } else if (leftOfOwner >= area.left()) {
    place = {leftOfOwner, owner.top()};
  }
  return keptInside(place, frameSize, area);
}

void placeCentred(QWidget& window, const QWidget* owner) {
  const QWidget* shownOwner = owner != nullptr && owner->isVisible() ? owner->window() : nullptr;
  const QScreen* screen = shownOwner != nullptr ? shownOwner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frameSize = window.size().grownBy(decoration(shownOwner));
  window.move(centredInside(frameSize, shownOwner != nullptr ? shownOwner->frameGeometry() : area, area));
}

void placeBesideOrOver(QWidget& window, const QWidget& owner, const QWidget& cover) {
  const QWidget* ownerWindow = owner.window();
  if (!ownerWindow->isVisible()) {
    placeCentred(window, ownerWindow);
    return;
  }
  const QScreen* screen = ownerWindow->screen();
  if (screen == nullptr) return;
  const QSize frameSize = window.size().grownBy(decoration(ownerWindow));
  const QRect coverPlace(cover.mapToGlobal(QPoint(0, 0)), cover.size());
  window.move(besideOrOver(frameSize, ownerWindow->frameGeometry(), coverPlace, screen->availableGeometry()));
}

}  // namespace forms
