#pragma once
// Float samples (full scale at ±1.0) to 16-bit PCM. Out-of-range samples saturate at the
// nearest limit instead of wrapping round, which would be a loud crack.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <span>

namespace audio {

inline std::int16_t toInt16Saturated(float sample) {
  if (std::isnan(sample)) return 0;
  const float scaled = std::clamp(sample * 32768.0F, -32768.0F, 32767.0F);
  return static_cast<std::int16_t>(std::lrint(scaled));
}

// destination holds at least as many samples as source.
inline void toInt16Saturated(std::span<const float> source, std::span<std::int16_t> destination) {
  assert(destination.size() >= source.size());
  std::ranges::transform(source, destination.begin(), [](float sample) { return toInt16Saturated(sample); });
}

}  // namespace audio
