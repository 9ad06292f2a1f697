#include "tests/support/slider_mouse.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace testing_support {
namespace {

QStyleOptionSlider optionOf(const QSlider* slider) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  option.upsideDown = slider->orientation() == Qt::Horizontal
                          ? slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft)
                          : !slider->invertedAppearance();
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  return option;
}

QRect handleRect(const QSlider* slider) {
  const QStyleOptionSlider option = optionOf(slider);
  return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// The point where the thumb's centre stands when the slider shows value.
QPoint thumbCentreAt(const QSlider* slider, int value) {
  QStyleOptionSlider option = optionOf(slider);
  const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
  const QRect handle = handleRect(slider);
  const bool horizontal = slider->orientation() == Qt::Horizontal;
  const int span = horizontal ? groove.width() - handle.width() : groove.height() - handle.height();
  const int offset = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span,
                                                     option.upsideDown);
  return horizontal ? QPoint(groove.left() + offset + handle.width() / 2, handle.center().y())
                    : QPoint(handle.center().x(), groove.top() + offset + handle.height() / 2);
}

}  // namespace

void clickGrooveBeyondThumb(QSlider* slider) {
  const QPoint end = thumbCentreAt(slider, slider->maximum());
  const QPoint thumb = handleRect(slider).center();
  // Halfway between the thumb's far edge and the end, clear of the thumb.
  QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, (thumb + end) / 2 + (end - thumb) / 4);
}

void dragThumbTo(QSlider* slider, int value) {
  const QPoint from = handleRect(slider).center();
  const QPoint to = thumbCentreAt(slider, value);
  QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(slider, (from + to) / 2);
  QTest::mouseMove(slider, to);
  QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace testing_support
