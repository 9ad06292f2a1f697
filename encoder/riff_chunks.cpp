#include "encoder/riff_chunks.h"

#include <QtEndian>

#include <cstring>

namespace encoder {
namespace {

constexpr qint64 kHeaderSize = 8;

bool readExactly(QIODevice& device, qint64 at, char* into, qint64 size) {
  return device.seek(at) && device.read(into, size) == size;
}

}  // namespace

std::optional<RiffChunk> findChunk(QIODevice& device, qint64 from, qint64 end, const char (&identifier)[5],
                                   const char* formType) {
  for (qint64 at = from; at + kHeaderSize <= end;) {
    char header[kHeaderSize];
    if (!readExactly(device, at, header, kHeaderSize)) return std::nullopt;
    const auto size = qFromLittleEndian<std::uint32_t>(header + 4);
    const RiffChunk chunk{at + kHeaderSize, size};
    if (std::memcmp(header, identifier, 4) == 0) {
      char form[4];
      if (formType == nullptr) return chunk;
      if (readExactly(device, chunk.contentStart, form, 4) && std::memcmp(form, formType, 4) == 0) return chunk;
    }
    at = chunk.contentStart + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace encoder
