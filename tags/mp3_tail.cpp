#include "tags/mp3_tail.h"

#include <algorithm>
#include <utility>

namespace tags {
namespace {

constexpr qsizetype kFooterSize = 9;       // "LYRICS200"
constexpr qsizetype kBlockSizeDigits = 6;  // in front of the footer
constexpr QByteArrayView kBlockBegin = "LYRICSBEGIN";
constexpr qsizetype kFieldHeaderSize = 8;  // 3-character id, 5-digit size

std::optional<QByteArray> readAt(QIODevice& file, qint64 offset, qint64 length) {
  if (offset < 0 || !file.seek(offset)) return std::nullopt;
  QByteArray bytes = file.read(length);
  if (bytes.size() != length) return std::nullopt;
  return bytes;
}

// A size field: exactly its digits, nothing else.
std::optional<qint64> decimalField(QByteArrayView digits) {
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return digits.toLongLong();
}

// The last "LYR" field among the fields between "LYRICSBEGIN" and the block size (empty when
// there is none); nothing when a field does not fit.
std::optional<QByteArray> readLyrics3Fields(QByteArrayView fields) {
  QByteArray lyrics;
  qsizetype at = 0;
  while (fields.size() - at >= kFieldHeaderSize) {
    const QByteArrayView id = fields.sliced(at, 3);
    const std::optional<qint64> size = decimalField(fields.sliced(at + 3, 5));
    if (!size || *size > fields.size() - at - kFieldHeaderSize) return std::nullopt;
    if (id == "LYR") lyrics = fields.sliced(at + kFieldHeaderSize, *size).toByteArray();
    at += kFieldHeaderSize + *size;
  }
  return lyrics;
}

struct BlockExtent {
  qint64 start = 0;  // where "LYRICSBEGIN" should stand
  qint64 size = 0;   // the bytes up to the size digits
};

// The extent a "LYRICS200" footer beginning at footerAt gives its block.
std::optional<BlockExtent> declaredBlock(QIODevice& file, qint64 footerAt) {
  const std::optional<QByteArray> footer = readAt(file, footerAt, kFooterSize);
  if (!footer || *footer != "LYRICS200") return std::nullopt;
  const std::optional<QByteArray> sizeText = readAt(file, footerAt - kBlockSizeDigits, kBlockSizeDigits);
  const std::optional<qint64> blockSize = sizeText ? decimalField(*sizeText) : std::nullopt;
  if (!blockSize) return std::nullopt;
  return BlockExtent{footerAt - kBlockSizeDigits - *blockSize, *blockSize};
}

// The start of a whole Lyrics3 v2 block that ends right before end.
std::optional<qint64> blockEndingAt(QIODevice& file, qint64 end) {
  const std::optional<BlockExtent> extent = declaredBlock(file, end - kFooterSize);
  if (!extent) return std::nullopt;
  const std::optional<QByteArray> begin = readAt(file, extent->start, kBlockBegin.size());
  if (!begin || *begin != kBlockBegin) return std::nullopt;
  return extent->start;
}

// The Lyrics3 v2 block whose footer begins at footerAt.
void ReadLyrics3(QIODevice& file, qint64 footerAt, Mp3Tail& tail) {
  const std::optional<BlockExtent> extent = declaredBlock(file, footerAt);
  if (!extent) return;
  tail.lyrics3Start = extent->start;
  if (extent->size < kBlockBegin.size()) return;
  const std::optional<QByteArray> block = readAt(file, extent->start, extent->size);
  if (!block || !block->startsWith(kBlockBegin)) return;
  tail.lyrics3BlockFound = true;
  if (std::optional<QByteArray> lyrics = readLyrics3Fields(QByteArrayView(*block).sliced(kBlockBegin.size()))) {
    tail.lyrics3Read = true;
    tail.lyrics = std::move(*lyrics);
  }
}

}  // namespace

Mp3Tail scanMp3Tail(QIODevice& file) {
  Mp3Tail tail;
  const qint64 length = file.size();
  if (const std::optional<QByteArray> last = readAt(file, length - kId3v1Size, kId3v1Size)) {
    tail.id3v1 = parseId3v1(*last);
  }
  const qint64 tagStart = tail.id3v1 ? length - kId3v1Size : length;
  const qint64 footerAt = tagStart - kFooterSize;
  const std::optional<QByteArray> footerBegin = readAt(file, footerAt, 6);
  tail.lyrics3FooterFound = footerBegin && *footerBegin == "LYRICS";
  if (tail.lyrics3FooterFound) ReadLyrics3(file, footerAt, tail);
  tail.audioEnd = tail.lyrics3BlockFound ? *tail.lyrics3Start : tagStart;
  // Programs that append their block without removing the old one leave blocks stacked; each
  // starts before the one behind it, so the walk ends.
  if (tail.lyrics3BlockFound) {
    while (const std::optional<qint64> earlier = blockEndingAt(file, tail.audioEnd)) tail.audioEnd = *earlier;
  }
  return tail;
}

}  // namespace tags
