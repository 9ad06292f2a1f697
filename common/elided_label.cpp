#include "common/elided_label.h"
#include "common/text_fit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace common {
namespace {

constexpr int kMargin = 1;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // Padding is how the programs keep names at a fixed length; a tooltip shows none of it.
  setToolTip(text.trimmed());
  update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

QSize ElidedLabel::sizeHint() const { return minimumSizeHint(); }

QSize ElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * kMargin, fontMetrics().height() + 2 * kMargin};
}

QString ElidedLabel::shownText() const { return fittedLine(text_, font(), contentsRect().width() - 2 * kMargin); }

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawItemText(&painter, contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                        static_cast<int>(alignment_), option.palette, isEnabled(), shownText(), foregroundRole());
}

}  // namespace common
