#include "karaoke/words_layout.h"

#include "platform/forms/rounding.h"

#include <limits>

namespace karaoke {
namespace {

constexpr int kSlots = 4;

bool fitsInteger(int value) {
  return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

std::optional<std::string> songLine(const std::vector<std::string>& lines, int index) {
  if (!fitsInteger(index) || index < 0 || static_cast<std::size_t>(index) >= lines.size()) return std::nullopt;
  return lines[static_cast<std::size_t>(index)];
}

forms::LogFont preset(std::int32_t height, std::int32_t width, const char* face) {
  forms::LogFont font;
  font.Height = height;
  font.Width = width;
  font.Weight = 700;
  font.CharSet = 1;
  font.FaceName = QString::fromLatin1(face);
  return font;
}

}  // namespace

std::optional<ShownLines> chooseLines(const std::vector<std::string>& lines, std::int16_t lastLineIndex,
                                      std::int16_t currentLineIndex) {
  ShownLines shown;
  shown.currentSlot = currentLineIndex % 2 == 0 ? 0 : 1;
  const int first = currentLineIndex - shown.currentSlot;
  // The lines up to the current one belong to the song; the later ones may run past its end.
  bool markerShown = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    const int index = first + slot;
    if (slot > shown.currentSlot && fitsInteger(index) && index > lastLineIndex) {
      shown.text[slot] = markerShown ? std::string() : kEndMarker;
      markerShown = true;
      continue;
    }
    const std::optional<std::string> line = songLine(lines, index);
    if (!line) return std::nullopt;
    shown.text[slot] = *line;
  }
  return shown;
}

std::optional<QString> sungPrefix(const QString& line, const QString& word, int start) {
  if (line.isEmpty()) return QString();
  if (start < 1) return std::nullopt;
  const int position = static_cast<int>(line.indexOf(word, start - 1)) + 1;  // 0 when absent
  const int length = position + static_cast<int>(word.size()) - 1;
  if (length < 0) return std::nullopt;
  return line.left(length);
}

std::optional<LineTops> lineTops(std::int32_t sizeMode, bool fullScreen, int clientHeight) {
  if (fullScreen) {
    const int row = static_cast<int>(forms::roundHalfEven(clientHeight / 8.0));
    const int edge = static_cast<int>(forms::roundHalfEven(row / 2.0));
    return LineTops{edge + row, edge + 2 * row, edge + 4 * row, edge + 5 * row};
  }
  switch (sizeMode) {
    case 0: return LineTops{20, 50, 100, 130};
    case 1: return LineTops{40, 70, 130, 160};
    case 2: return LineTops{60, 110, 200, 250};
    case 3: return LineTops{60, 120, 240, 300};
    case 4: return LineTops{80, 160, 320, 400};
    case 8: return LineTops{30, 60, 390, 420};
    case 9: return LineTops{10, 80, 520, 601};
    default: return std::nullopt;
  }
}

forms::LogFont FontFullScreen() { return preset(100, 50, "Arial"); }
forms::LogFont FontXLarge() { return preset(80, 40, "Arial"); }
forms::LogFont FontLarge() { return preset(64, 32, "Arial"); }
forms::LogFont FontMedium() { return preset(40, 20, "Tahoma"); }
forms::LogFont FontSmall() { return preset(32, 16, "Tahoma"); }

std::optional<forms::LogFont> lineFont(std::int32_t sizeMode, bool fullScreen, int slot) {
  if (fullScreen) return FontFullScreen();
  switch (sizeMode) {
    case 0:
    case 1:
    case 8: return FontSmall();
    case 2: return FontMedium();
    case 3: return FontLarge();
    case 4: return slot == kSlots - 1 ? FontLarge() : FontXLarge();
    case 9: return FontXLarge();
    default: return std::nullopt;
  }
}

}  // namespace karaoke
