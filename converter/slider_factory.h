#pragma once
// Sliders with the design settings of the converter window.

#include <QSlider>

namespace sondrel {

inline QSlider* makeSlider(Qt::Orientation orientation, int minimum, int maximum, int value, QWidget* parent) {
  auto* slider = new QSlider(orientation, parent);
  slider->setRange(minimum, maximum);
  slider->setValue(value);
  return slider;
}

// A vertical slider whose minimum is at the top, as the mixer's volume and pitch sliders are.
inline QSlider* makeTopDownSlider(int minimum, int maximum, int value, QWidget* parent) {
  auto* slider = makeSlider(Qt::Vertical, minimum, maximum, value, parent);
  slider->setInvertedAppearance(true);
  slider->setInvertedControls(true);
  return slider;
}

}  // namespace sondrel
