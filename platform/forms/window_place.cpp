#include "platform/forms/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {
namespace {

// Keeps [start, start + length) inside [low, high), at low when it cannot fit.
int keptInside(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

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
  return {keptInside(centred.x(), frameSize.width(), area.left(), area.left() + area.width()),
          keptInside(centred.y(), frameSize.height(), area.top(), area.top() + area.height())};
}

void placeCentred(QWidget& window, const QWidget* owner) {
  const QWidget* shownOwner = owner != nullptr && owner->isVisible() ? owner->window() : nullptr;
  const QScreen* screen = shownOwner != nullptr ? shownOwner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frameSize = window.size().grownBy(decoration(shownOwner));
  window.move(centredInside(frameSize, shownOwner != nullptr ? shownOwner->frameGeometry() : area, area));
}

}  // namespace forms
