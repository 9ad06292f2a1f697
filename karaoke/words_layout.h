#pragma once
// Which four lyric lines the karaoke words window shows, how much of the current one has been
// sung, and where and in which font each line goes for every size mode and full screen.
// A nullopt answer is a failure: the drawing ends there and nothing more is drawn.

#include "platform/forms/gdi_font.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karaoke {

// Shown in the first slot after the song's last line.
inline const std::string kEndMarker(30, '=');

// Lines A and B are the pair being sung, C and D the pair that follows.
struct ShownLines {
  std::array<std::string, 4> text;  // A, B, C, D as the song holds them
  int currentSlot = 0;              // 0 when the current line opens its pair (A), 1 when it closes it (B)
};

// The four lines for the current line index. Indexes are 16-bit as the state keeps them: a
// line index that overflows, or a line that the song should hold and does not, is a failure.
std::optional<ShownLines> chooseLines(const std::vector<std::string>& lines, std::int16_t lastLineIndex,
                                      std::int16_t currentLineIndex);

// The sung part of a line: up to and including the first occurrence of the word found from the
// 1-based character position start; with the word absent, its length less one. A start before
// the line's first character, or a part of negative length, is a failure.
std::optional<QString> sungPrefix(const QString& line, const QString& word, int start);

// Tops of lines A to D in pixels.
using LineTops = std::array<int, 4>;

// Per size mode, or by the client height in full screen (eighths of it, the middle row empty).
std::optional<LineTops> lineTops(std::int32_t sizeMode, bool fullScreen, int clientHeight);

// The five font presets the lines are drawn in.
forms::LogFont FontFullScreen();
forms::LogFont FontXLarge();
forms::LogFont FontLarge();
forms::LogFont FontMedium();
forms::LogFont FontSmall();

// The preset of line slot 0 to 3 (A to D).
std::optional<forms::LogFont> lineFont(std::int32_t sizeMode, bool fullScreen, int slot);

}  // namespace karaoke
