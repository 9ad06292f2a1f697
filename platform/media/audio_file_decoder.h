#pragma once
// One audio file decoded by FFmpeg into interleaved float stereo at the output rate. Used by one
// thread at a time: opened on the window thread, then handed to the decoding thread.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

inline constexpr int kOutputRate = 44100;

class AudioFileDecoder {
 public:
  // Null when the file cannot be opened, holds no audio, or its first block does not decode.
  static std::unique_ptr<AudioFileDecoder> open(const QString& path);
  ~AudioFileDecoder();
  AudioFileDecoder(const AudioFileDecoder&) = delete;
  AudioFileDecoder& operator=(const AudioFileDecoder&) = delete;

  // The exact length in output frames.
  std::int64_t lengthFrames() const;

  // Decodes from outputFrame on: the next block starts exactly there.
  void seek(std::int64_t outputFrame);

  // Appends the next decoded frames to stereo (interleaved); false at the end of the file, once
  // everything has been handed out.
  bool decodeNext(std::vector<float>& stereo);

 private:
  struct Streams;
  explicit AudioFileDecoder(std::unique_ptr<Streams> streams);
  std::unique_ptr<Streams> streams_;
};

}  // namespace media
