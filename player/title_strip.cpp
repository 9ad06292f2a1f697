#include "player/title_strip.h"

#include "platform/forms/gdi_font.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace player {
namespace {

constexpr int kGapPixels = 30;
// A press that moves less than this is still a click: a hand rarely keeps the mouse quite still.
constexpr int kDragThreshold = 3;

}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
  setFont(forms::controlFont(QStringLiteral("Verdana"), 6.75, true));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 192, 255));
  setPalette(colours);
}

int TitleStrip::textWidth(const QString& text) const { return QFontMetrics(font()).horizontalAdvance(text); }

bool TitleStrip::fits(const QString& text) const { return textWidth(text) <= contentsRect().width(); }

bool TitleStrip::showTitle(const QString& text) {
  text_ = text;
  centred_ = fits(text);
  offset_ = centred_ ? contentsRect().width() / 2 - textWidth(text) / 2 : 0;
  update();
  return centred_;
}

void TitleStrip::advance() {
  if (centred_ || text_.isEmpty()) return;
  --offset_;
  // One title and its gap have gone by: the copy that followed now stands where the first began.
  if (offset_ <= -(textWidth(text_) + kGapPixels)) offset_ = 0;
  update();
}

void TitleStrip::clearTitle() {
  text_.clear();
  centred_ = true;
  update();
}

void TitleStrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  painter.drawText(offset_, baseline, text_);
  if (!centred_) painter.drawText(offset_ + textWidth(text_) + kGapPixels, baseline, text_);
}

void TitleStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressedAt_ = event->globalPosition().toPoint();
  windowAt_ = window()->pos();
}

void TitleStrip::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const QPoint moved = event->globalPosition().toPoint() - pressedAt_;
  if (!dragging_ && moved.manhattanLength() < kDragThreshold) return;
  dragging_ = true;
  window()->move(windowAt_ + moved);
}

void TitleStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (!dragging_) emit clicked();
}

void TitleStrip::hideEvent(QHideEvent* event) {
  // A press whose release will never come here is over.
  pressed_ = false;
  QWidget::hideEvent(event);
}

}  // namespace player
