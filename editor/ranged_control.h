#pragma once
// Sliders and scroll bars with the design settings of the editor window.

#include <QWidget>

namespace partivo {

// A QSlider or QScrollBar with its range and start value.
template <typename Control>
Control* makeRanged(Qt::Orientation orientation, int minimum, int maximum, int value, QWidget* parent) {
  auto* control = new Control(orientation, parent);
  control->setRange(minimum, maximum);
  control->setValue(value);
  return control;
}

}  // namespace partivo
