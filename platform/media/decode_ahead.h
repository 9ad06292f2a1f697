#pragma once
// Decoding runs ahead of playback on its own thread into a small buffer, so neither the window
// thread nor the output device ever waits on the decoder. The output takes frames as it plays
// them and so moves the play position; a seek empties the buffer and lets the decoder start
// again at the new place.

#include "platform/media/audio_file_decoder.h"
#include "platform/media/frame_ring.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>

namespace media {

class DecodeAhead {
 public:
  explicit DecodeAhead(std::unique_ptr<AudioFileDecoder> decoder);
  // Stops the decoding thread and closes the file.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  std::int64_t lengthFrames() const { return length_; }
  // The frame the output plays next; the length once the whole file has been played.
  std::int64_t positionFrames() const { return position_; }
  // Playback goes on from frame (kept within the file); returns at once.
  void seek(std::int64_t frame);
  // Output thread: fills stereo with the next frames, silence where the decoder has not caught
  // up or the file has ended.
  void play(std::span<float> stereo);

 private:
  void run(const std::stop_token& stop);
  // Puts the frames into the buffer as room frees up; drops them when a seek came meanwhile.
  void deliver(std::span<const float> stereo, std::uint64_t generation, const std::stop_token& stop);

  std::unique_ptr<AudioFileDecoder> decoder_;  // decoding thread only, once it runs
  const std::int64_t length_;
  std::atomic<std::int64_t> position_{0};

  std::mutex mutex_;  // guards what follows; never held while decoding
  std::condition_variable_any changed_;
  FrameRing ring_;
  std::uint64_t generation_ = 0;  // counts seeks
  bool seekPending_ = false;
  std::int64_t seekTarget_ = 0;
  bool finished_ = false;  // the decoder has delivered the rest of the file since the last seek

  std::jthread thread_;  // last: stops before the members it uses go
};

}  // namespace media
