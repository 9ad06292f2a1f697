#pragma once
// Sums of a damaged file's timestamps, which can be anything: they stop at the ends of the range.

#include <cstdint>

namespace media {

inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace media
