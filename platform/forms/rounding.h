#pragma once
// Conversions of a floating-point value to an integer round half to even, as the forms
// runtime the windows were designed on did (2.5 -> 2, 3.5 -> 4). Every double has a defined
// result, so a value typed or read from a file can never reach an overflowing conversion.

#include <cstdint>
#include <limits>

namespace forms {

// From 2^52 on every double is a whole number.
inline constexpr double kFirstWholeOnlyDouble = 4503599627370496.0;

// NaN and the infinities come back as they are.
constexpr double roundHalfEven(double value) {
  if (!(value > -kFirstWholeOnlyDouble && value < kFirstWholeOnlyDouble)) return value;
  // Below 2^52 in size the value fits a 64-bit integer.
  const auto truncated = static_cast<std::int64_t>(value);
  const std::int64_t floorInteger = value < 0 && static_cast<double>(truncated) != value ? truncated - 1 : truncated;
  const auto floorValue = static_cast<double>(floorInteger);
  const double fraction = value - floorValue;
  if (fraction < 0.5) return floorValue;
  if (fraction > 0.5) return floorValue + 1;
  return floorInteger % 2 == 0 ? floorValue : floorValue + 1;
}

// The rounded value held to Integer's range: below it the smallest, above it the largest, NaN 0.
template <typename Integer>
constexpr Integer toSaturated(double value) {
  const double whole = roundHalfEven(value);
  if (!(whole == whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<Integer>::min())) return std::numeric_limits<Integer>::min();
  if (whole >= static_cast<double>(std::numeric_limits<Integer>::max())) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(whole);
}

// A 32-bit integer conversion (the forms runtime's CLng); a value that does not fit is held to
// the range: callers check the range where the difference matters.
constexpr std::int32_t toLong(double value) { return toSaturated<std::int32_t>(value); }

// A 16-bit integer conversion (CInt), held to the range like toLong.
constexpr std::int16_t toInteger(double value) { return toSaturated<std::int16_t>(value); }

}  // namespace forms
