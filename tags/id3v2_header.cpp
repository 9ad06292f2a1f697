#include "tags/id3v2_header.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

namespace tags {
namespace {

constexpr std::uint8_t kFooterPresent = 0x10;
constexpr qint64 kFooterSize = 10;

std::uint8_t byteAt(QByteArrayView bytes, qsizetype offset) { return static_cast<std::uint8_t>(bytes[offset]); }

}  // namespace

std::optional<qint64> id3v2TagSize(QByteArrayView header) {
  if (header.size() < kId3v2HeaderSize || !header.startsWith("ID3")) return std::nullopt;
  if (byteAt(header, 3) == 0xFF || byteAt(header, 4) == 0xFF) return std::nullopt;
  // The size is "synchsafe": seven bits in each of four bytes, so that no 0xFF byte in it can pass
  // for a frame sync.
  const QByteArrayView size = header.sliced(6, 4);
  if (std::any_of(size.begin(), size.end(), [](char byte) { return (static_cast<std::uint8_t>(byte) & 0x80) != 0; })) {
    return std::nullopt;
  }
  qint64 bodySize = 0;
  for (const char byte : size) bodySize = (bodySize << 7) | static_cast<std::uint8_t>(byte);
  const qint64 footerSize = (byteAt(header, 5) & kFooterPresent) != 0 ? kFooterSize : 0;
  return kId3v2HeaderSize + bodySize + footerSize;
}

qint64 id3v2TagsEnd(QIODevice& file) {
  qint64 end = 0;
  // Some taggers put a new tag in front of the old one; every tag is at least its header long,
  // so the walk ends.
  while (file.seek(end)) {
    const std::optional<qint64> size = id3v2TagSize(file.read(kId3v2HeaderSize));
    if (!size) break;
    end += *size;
  }
  return end;
}

}  // namespace tags
