#pragma once
// Audio handed to the encoder in pieces, as it is made, rather than read from a WAV file.

#include <cstddef>

namespace encoder {

class PcmSource {
 public:
  virtual ~PcmSource() = default;
  // Copies up to bytes bytes of 16-bit stereo audio into buffer and returns how many it copied,
  // waiting for audio that is still being made; 0 once the audio has ended.
  virtual std::size_t read(char* buffer, std::size_t bytes) = 0;
};

}  // namespace encoder
