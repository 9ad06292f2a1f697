#pragma once
// Something the device plays: it adds its audio to the device's mix on the device thread.

#include <cstddef>

namespace audio {

class MixSource {
 public:
  virtual ~MixSource() = default;
  // Adds frames of interleaved float stereo to mix. False once it has nothing more to play;
  // the device then drops it.
  virtual bool mixInto(float* mix, std::size_t frames) = 0;
};

}  // namespace audio
