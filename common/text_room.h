#pragma once
// Room for a control's changing text fixed once, at the width its widest text needs, so that a
// new text never moves the controls beside it.

#include <QWidget>

namespace common {

inline void reserveWidthFor(QWidget* control, const QString& widestText) {
  constexpr int kPadding = 8;
  control->setFixedWidth(control->fontMetrics().horizontalAdvance(widestText) + kPadding);
}

}  // namespace common
