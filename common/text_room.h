#pragma once
// Room for a control fixed once, so that the controls beside it never move: at the width its widest
// text needs, and kept in its layout while it is hidden.

#include <QWidget>

namespace common {

inline void reserveWidthFor(QWidget* control, const QString& widestText) {
  constexpr int kPadding = 8;
  control->setFixedWidth(control->fontMetrics().horizontalAdvance(widestText) + kPadding);
}

inline void keepRoomWhenHidden(QWidget* control) {
  QSizePolicy policy = control->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control->setSizePolicy(policy);
}

}  // namespace common
