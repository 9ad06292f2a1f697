#pragma once
// Audio handed to the encoder in pieces of one awkward size, as a render hands over its blocks.

#include "encoder/pcm_source.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace encoder_test {

class PiecesSource final : public encoder::PcmSource {
 public:
  PiecesSource(std::string bytes, std::size_t pieceSize) : bytes_(std::move(bytes)), pieceSize_(pieceSize) {}

  std::size_t read(char* buffer, std::size_t bytes) override {
    const std::size_t count = std::min({bytes, pieceSize_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t pieceSize_;
  std::size_t position_ = 0;
};

}  // namespace encoder_test
