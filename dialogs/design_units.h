#pragma once
// The windows of this folder keep the sizes and fonts of their design: sizes in twips (1/1440
// inch, 15 to a screen pixel) and the fonts the design names, replaced by installed look-alikes.

#include <QFont>
#include <QString>

namespace dialogs {

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) { return value / kTwipsPerPixel; }

// "Tahoma" and "MS Sans Serif" are not on Linux machines; these faces have close metrics.
inline const QString kTahoma = QStringLiteral("DejaVu Sans");
inline const QString kMsSansSerif = QStringLiteral("Liberation Sans");

inline QFont designFont(const QString& family, double points, bool bold = false) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace dialogs
