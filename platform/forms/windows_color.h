#pragma once
// Colours kept as the designed windows keep them: 32-bit values laid out 0x00BBGGRR.

#include <QColor>
#include <cstdint>

namespace forms {

constexpr QRgb toRgb(std::uint32_t windowsColor) {
  return qRgb(static_cast<int>(windowsColor & 0xFF), static_cast<int>((windowsColor >> 8) & 0xFF),
              static_cast<int>((windowsColor >> 16) & 0xFF));
}

inline QColor toColor(std::uint32_t windowsColor) { return QColor(toRgb(windowsColor)); }

}  // namespace forms
