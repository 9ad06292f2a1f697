#pragma once
// Finding chunks in a RIFF file: each chunk is a four-character identifier, a 32-bit
// little-endian size and the contents, padded to an even length.

#include <QIODevice>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace encoder {

struct RiffChunk {
  qint64 contentStart = 0;         // file offset of the first byte after the chunk header
  std::uint32_t declaredSize = 0;  // the size the header gives; the file may hold less
};

// The first chunk with the identifier whose header lies wholly between from and end; when
// formType is given, only a chunk whose contents begin with it counts. Leaves the device's
// position anywhere.
std::optional<RiffChunk> findChunk(QIODevice& device, qint64 from, qint64 end, const char (&identifier)[5],
                                   const char* formType = nullptr);

// For each identifier (four characters), the first chunk with it whose header lies wholly
// between from and end, in one walk that stops once all are found. Chunk headers are read in
// large blocks, so a file of many small chunks costs few reads. Leaves the device's position
// anywhere.
std::vector<std::optional<RiffChunk>> findChunks(QIODevice& device, qint64 from, qint64 end,
                                                 std::span<const char* const> identifiers);

}  // namespace encoder
