#include "player/sprite_cell.h"

#include "platform/forms/rounding.h"

#include <QImage>
#include <QPainter>

namespace player {

SpriteCell spriteCell(QSize strip, int columns, int column, SpriteRow row) {
  const double columnWidth = static_cast<double>(strip.width()) / columns;
  const std::int16_t rowHeight = forms::toInteger(strip.height() / 2.0);
  SpriteCell cell;
  cell.SpriteWidth = forms::toInteger(columnWidth);
  cell.SpriteHeight = rowHeight;
  cell.CellWidth = cell.SpriteWidth;
  cell.CellHeight = cell.SpriteHeight;
  cell.SpriteLeft = forms::toInteger(columnWidth * column);
  cell.SpriteTop = row == SpriteRow::Pressed ? rowHeight : std::int16_t{0};
  return cell;
}

void copySpriteCell(const QImage& strip, const SpriteCell& cell, QImage& target) {
  QPainter painter(&target);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRect(0, 0, cell.CellWidth, cell.CellHeight), strip,
                    QRect(cell.SpriteLeft, cell.SpriteTop, cell.SpriteWidth, cell.SpriteHeight));
}

}  // namespace player
