#pragma once
// Conversions of a floating-point value to an integer round half to even, as the forms
// runtime the windows were designed on did (2.5 -> 2, 3.5 -> 4).

#include <cmath>
#include <cstdint>

namespace forms {

constexpr double roundHalfEven(double value) {
  const double floorValue = value < 0 && static_cast<double>(static_cast<std::int64_t>(value)) != value
                                ? static_cast<double>(static_cast<std::int64_t>(value)) - 1
                                : static_cast<double>(static_cast<std::int64_t>(value));
  const double fraction = value - floorValue;
  if (fraction < 0.5) return floorValue;
  if (fraction > 0.5) return floorValue + 1;
  const auto floorInteger = static_cast<std::int64_t>(floorValue);
  return floorInteger % 2 == 0 ? floorValue : floorValue + 1;
}

// A 32-bit integer conversion (the forms runtime's CLng) for values known to fit.
constexpr std::int32_t toLong(double value) { return static_cast<std::int32_t>(roundHalfEven(value)); }

// A 16-bit integer conversion (CInt) for values known to fit.
constexpr std::int16_t toInteger(double value) { return static_cast<std::int16_t>(roundHalfEven(value)); }

}  // namespace forms
