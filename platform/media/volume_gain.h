#pragma once
// The graph's volume, in hundredths of a decibel below full scale, as a factor on the samples.

#include <cmath>

namespace media {

// 0 is full volume; -10000 (and below) is silence.
inline float volumeGain(long hundredthsOfDecibel) {
  constexpr long kSilence = -10000;
  if (hundredthsOfDecibel <= kSilence) return 0.0F;
  return static_cast<float>(std::pow(10.0, static_cast<double>(hundredthsOfDecibel) / 2000.0));
}

}  // namespace media
