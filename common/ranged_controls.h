#pragma once
// Sliders and scroll bars with their range and start value, as the windows' designs set them.

#include <QSlider>

namespace common {

// A QSlider or QScrollBar with its range and start value.
template <typename Control>
Control* makeRanged(Qt::Orientation orientation, int minimum, int maximum, int value, QWidget* parent) {
  auto* control = new Control(orientation, parent);
  control->setRange(minimum, maximum);
  control->setValue(value);
  return control;
}

// A vertical slider whose minimum is at the top, and whose keys move it the way it looks.
inline QSlider* makeTopDownSlider(int minimum, int maximum, int value, QWidget* parent) {
  auto* slider = makeRanged<QSlider>(Qt::Vertical, minimum, maximum, value, parent);
  slider->setInvertedAppearance(true);
  slider->setInvertedControls(true);
  return slider;
}

}  // namespace common
