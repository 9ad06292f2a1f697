#include "common/elided_caption.h"
#include "common/text_fit.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace common {
namespace {

// The room the button's style takes around its caption: what it adds to a caption of any width.
int captionMargins(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  constexpr int kAnyWidth = 1000;
  const QSize caption(kAnyWidth, button.fontMetrics().height());
  return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, &button).width() - kAnyWidth;
}

}  // namespace

void fixWidthForCaption(QPushButton* button, const QString& widestCaption) {
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(widestCaption) + captionMargins(*button));
}

void setElidedCaption(QPushButton* button, const QString& text) {
  QString caption = fittedLine(text, button->font(), button->width() - captionMargins(*button));
  button->setText(caption.replace(u'&', QStringLiteral("&&")));
  button->setToolTip(text);
}

}  // namespace common
