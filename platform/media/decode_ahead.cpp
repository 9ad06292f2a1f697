#include "platform/media/decode_ahead.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace media {
namespace {

// About a third of a second at the output rate.
constexpr std::size_t kBufferedFrames = 16384;

}  // namespace

DecodeAhead::DecodeAhead(std::unique_ptr<AudioFileDecoder> decoder)
    : decoder_(std::move(decoder)),
      length_(decoder_->lengthFrames()),
      ring_(kBufferedFrames),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

DecodeAhead::~DecodeAhead() {
  thread_.request_stop();
  thread_.join();
}

void DecodeAhead::seek(std::int64_t frame) {
  const std::int64_t target = std::clamp<std::int64_t>(frame, 0, length_);
  {
    const std::lock_guard lock(mutex_);
    ring_.clear();
    ++generation_;
    seekPending_ = true;
    seekTarget_ = target;
    finished_ = false;
    position_ = target;
  }
  changed_.notify_all();
}

void DecodeAhead::play(std::span<float> stereo) {
  std::size_t played = 0;
  {
    const std::lock_guard lock(mutex_);
    played = ring_.read(stereo);
    const std::int64_t reached = position_ + static_cast<std::int64_t>(played);
    position_ = ring_.empty() && finished_ ? length_ : std::min(reached, length_);
  }
  std::fill(stereo.begin() + static_cast<std::ptrdiff_t>(played * 2), stereo.end(), 0.0F);
  if (played > 0) changed_.notify_all();
}

void DecodeAhead::run(const std::stop_token& stop) {
  std::vector<float> block;
  while (!stop.stop_requested()) {
    std::uint64_t generation = 0;
    std::optional<std::int64_t> seekTo;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [this] { return seekPending_ || !finished_; })) return;
      if (seekPending_) seekTo = seekTarget_;
      seekPending_ = false;
      generation = generation_;
    }
    if (seekTo) decoder_->seek(*seekTo);
    block.clear();
    const bool more = decoder_->decodeNext(block);
    deliver(block, generation, stop);
    if (!more) {
      const std::lock_guard lock(mutex_);
      if (generation == generation_) finished_ = true;
    }
  }
}

void DecodeAhead::deliver(std::span<const float> stereo, std::uint64_t generation, const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (!stereo.empty()) {
    if (!changed_.wait(lock, stop, [&] { return ring_.room() > 0 || generation_ != generation; })) return;
    if (generation_ != generation) return;
    stereo = stereo.subspan(ring_.write(stereo) * 2);
  }
}

}  // namespace media
