#include "encoder/riff_chunks.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace encoder {
namespace {

constexpr qint64 kHeaderSize = 8;
constexpr qint64 kFormTypeSize = 4;
constexpr qint64 kBlockSize = 64 * 1024;

// Reads the device up to end a block at a time, so that bytes near each other cost one read.
class BlockReader {
 public:
  BlockReader(QIODevice& device, qint64 end) : device_(device), end_(end) {}

  // The size bytes at offset at, or null when the device cannot give them.
  const char* bytesAt(qint64 at, qint64 size) {
    if (at < blockStart_ || at + size > blockStart_ + block_.size()) {
      block_.clear();
      blockStart_ = at;
      if (!device_.seek(at)) return nullptr;
      block_ = device_.read(std::max(size, std::min(kBlockSize, end_ - at)));
    }
    if (at + size > blockStart_ + block_.size()) return nullptr;
    return block_.constData() + (at - blockStart_);
  }

 private:
  QIODevice& device_;
  qint64 end_;
  QByteArray block_;
  qint64 blockStart_ = 0;
};

// Calls visit(header, chunk) for each chunk whose header lies wholly between from and end, until
// it returns true or a header cannot be read.
template <typename Visit>
void walkChunks(BlockReader& reader, qint64 from, qint64 end, Visit visit) {
  for (qint64 at = from; at + kHeaderSize <= end;) {
    const char* header = reader.bytesAt(at, kHeaderSize);
    if (header == nullptr) return;
    const auto size = qFromLittleEndian<std::uint32_t>(header + 4);
    const RiffChunk chunk{at + kHeaderSize, size};
    if (visit(header, chunk)) return;
    at = chunk.contentStart + size + (size & 1);
  }
}

}  // namespace

std::optional<RiffChunk> findChunk(QIODevice& device, qint64 from, qint64 end, const char (&identifier)[5],
                                   const char* formType) {
  BlockReader reader(device, end);
  std::optional<RiffChunk> found;
  walkChunks(reader, from, end, [&](const char* header, const RiffChunk& chunk) {
    if (std::memcmp(header, identifier, 4) != 0) return false;
    if (formType != nullptr) {
      const char* form = reader.bytesAt(chunk.contentStart, kFormTypeSize);
      if (form == nullptr || std::memcmp(form, formType, 4) != 0) return false;
    }
    found = chunk;
    return true;
  });
  return found;
}

std::vector<std::optional<RiffChunk>> findChunks(QIODevice& device, qint64 from, qint64 end,
                                                 std::span<const char* const> identifiers) {
  BlockReader reader(device, end);
  std::vector<std::optional<RiffChunk>> found(identifiers.size());
  std::size_t missing = identifiers.size();
  walkChunks(reader, from, end, [&](const char* header, const RiffChunk& chunk) {
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
      if (!found[i] && std::memcmp(header, identifiers[i], 4) == 0) {
        found[i] = chunk;
        --missing;
      }
    }
    return missing == 0;
  });
  return found;
}

}  // namespace encoder
