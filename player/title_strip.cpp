#include "player/title_strip.h"

#include <QFontMetrics>
#include <QPainter>

namespace player {
namespace {

constexpr int kGapPixels = 30;

}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
  QFont strip(QStringLiteral("Verdana"));
  strip.setPointSizeF(6.75);
  strip.setBold(true);
  setFont(strip);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 192, 255));
  setPalette(colours);
}

int TitleStrip::textWidth() const { return QFontMetrics(font()).horizontalAdvance(text_); }

bool TitleStrip::showTitle(const QString& text) {
  text_ = text;
  centred_ = textWidth() <= contentsRect().width();
  offset_ = centred_ ? contentsRect().width() / 2 - textWidth() / 2 : contentsRect().width();
  update();
  return centred_;
}

void TitleStrip::advance() {
  if (centred_ || text_.isEmpty()) return;
  --offset_;
  if (offset_ < -textWidth() - kGapPixels) offset_ = contentsRect().width();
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
  painter.drawText(offset_, (height() + metrics.ascent() - metrics.descent()) / 2, text_);
}

}  // namespace player
