#pragma once
// Fonts described the way the windows were designed to make them (a logical font: cell height,
// average character width, weight, face name), made from the metric-compatible fonts Debian
// carries in place of the Windows faces.

#include <QFont>
#include <QString>
#include <cstdint>

namespace forms {

struct LogFont {
  std::int32_t Height = 0;  // pixels from the top of the tallest glyph cell to the bottom of the lowest
  std::int32_t Width = 0;   // average character width in pixels; 0 keeps the face's own proportions
  std::int32_t Escapement = 0;
  std::int32_t Orientation = 0;
  std::int32_t Weight = 0;  // 100 to 900, 700 bold; 0 the face's normal weight
  std::int32_t Italic = 0;
  std::int32_t Underline = 0;
  std::int32_t StrikeOut = 0;
  std::int32_t CharSet = 0;
  std::int32_t OutPrecision = 0;
  std::int32_t ClipPrecision = 0;
  std::int32_t Quality = 0;
  std::int32_t PitchAndFamily = 0;
  QString FaceName;
};

// The installed face that stands in for a Windows face: Liberation Sans for Arial, DejaVu Sans
// for Tahoma and Verdana, Liberation Mono for Courier New; any other name is kept.
QString installedFace(const QString& windowsFace);

// A font whose line height (QFontMetrics::height) is font.Height, or the nearest below it, and
// whose average character width is font.Width, reached by stretching the face horizontally.
// Escapement, orientation, character set, precisions, quality and pitch have no say on Linux:
// the text is Unicode and the rasteriser is the system's.
QFont createFont(const LogFont& font);

// A control's font from its design face and point size. The size is set in pixels, as the design
// measured it on its 96-dpi screen (6.75 pt is 9 pixels), so a skin's text keeps its place
// whatever the screen's dots per inch.
QFont controlFont(const QString& windowsFace, double pointSize, bool bold = false);

}  // namespace forms
