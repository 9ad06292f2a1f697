#pragma once
// Where a face lies in a sprite strip: a strip is a grid of equal cells, row 0 the normal faces
// and row 1 the pressed, lit or selected ones. The sizes are read from the strip on every copy,
// so a strip may be replaced by one of another size between copies.

#include <QSize>

#include <cstdint>

class QImage;

namespace player {

struct SpriteCell {
  std::int16_t SpriteLeft = 0;
  std::int16_t SpriteTop = 0;
  std::int16_t SpriteWidth = 0;
  std::int16_t SpriteHeight = 0;
  std::int16_t CellWidth = 0;
  std::int16_t CellHeight = 0;
};

enum class SpriteRow { Normal = 0, Pressed = 1 };

// The cell (column, row) of a strip of the given size holding columns x 2 cells. A column's left
// edge is the strip width divided by the columns times the column, rounded once (halves to even),
// so column 3 of a 114-pixel strip of 5 columns starts at 68, not at 3 x 23.
SpriteCell spriteCell(QSize strip, int columns, int column, SpriteRow row);

// Copies the cell's rectangle of strip onto target's top-left corner; the rest of target stays.
void copySpriteCell(const QImage& strip, const SpriteCell& cell, QImage& target);

}  // namespace player
