#pragma once
// Tempos in microseconds per quarter note turned into beats per minute.

#include <cmath>
#include <cstdint>

namespace partivo {

inline constexpr double kMicrosecondsPerMinute = 60000000.0;

// Whole beats per minute, the fraction dropped; microsecondsPerQuarter must be above 0.
inline std::int32_t wholeBeatsPerMinute(double microsecondsPerQuarter) {
  return static_cast<std::int32_t>(std::floor(kMicrosecondsPerMinute / microsecondsPerQuarter));
}

}  // namespace partivo
