#pragma once
// A fixed number of interleaved stereo float frames, first in first out. Not synchronised: its
// owner guards it.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace media {

class FrameRing {
 public:
  explicit FrameRing(std::size_t frames) : samples_(frames * 2) {}

  std::size_t size() const { return count_ / 2; }
  std::size_t room() const { return (samples_.size() - count_) / 2; }
  bool empty() const { return count_ == 0; }
  void clear() { count_ = 0; }

  // Takes as many frames of stereo as there is room for; returns how many it took.
  std::size_t write(std::span<const float> stereo) {
    const std::size_t taken = std::min(stereo.size() / 2, room()) * 2;
    for (std::size_t i = 0; i < taken; ++i) samples_[(head_ + count_ + i) % samples_.size()] = stereo[i];
    count_ += taken;
    return taken / 2;
  }

  // Moves up to stereo.size() / 2 frames out into stereo; returns how many it moved.
  std::size_t read(std::span<float> stereo) {
    const std::size_t moved = std::min(stereo.size(), count_) & ~std::size_t{1};
    for (std::size_t i = 0; i < moved; ++i) stereo[i] = samples_[(head_ + i) % samples_.size()];
    head_ = (head_ + moved) % samples_.size();
    count_ -= moved;
    return moved / 2;
  }

 private:
  std::vector<float> samples_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace media
