#include "tags/lyrics3_block.h"

#include <QtGlobal>

namespace tags {
namespace {

QByteArray zeroPadded(qsizetype value, int digits) { return QByteArray::number(value).rightJustified(digits, '0'); }

}  // namespace

QByteArray buildLyrics3Block(QByteArrayView lyrics) {
  Q_ASSERT(lyrics.size() <= kMaxLyrics3Length);
  QByteArray block = "LYRICSBEGIN";
  block += "LYR";
  block += zeroPadded(lyrics.size(), 5);
  block += lyrics;
  block += zeroPadded(block.size(), 6);
  block += "LYRICS200";
  return block;
}

}  // namespace tags
