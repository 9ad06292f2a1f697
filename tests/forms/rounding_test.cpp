#include "platform/forms/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct RoundCase {
  double value;
  double rounded;  // NaN: the result is NaN
  std::int32_t asLong;
  std::int16_t asInteger;
};

class HalfToEven : public testing::TestWithParam<RoundCase> {};

TEST_P(HalfToEven, RoundsLikeTheFormsRuntimeForEveryDouble) {
  const RoundCase& row = GetParam();
  const double rounded = forms::roundHalfEven(row.value);
  if (std::isnan(row.rounded)) {
    EXPECT_TRUE(std::isnan(rounded)) << rounded;
  } else {
    EXPECT_EQ(rounded, row.rounded) << row.value;
  }
  EXPECT_EQ(forms::toLong(row.value), row.asLong) << row.value;
  EXPECT_EQ(forms::toInteger(row.value), row.asInteger) << row.value;
}

constexpr std::int32_t kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int16_t kIntMin = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kIntMax = std::numeric_limits<std::int16_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, HalfToEven,
    testing::Values(RoundCase{0.5, 0, 0, 0}, RoundCase{1.5, 2, 2, 2}, RoundCase{2.5, 2, 2, 2},
                    RoundCase{3.5, 4, 4, 4}, RoundCase{-0.5, 0, 0, 0}, RoundCase{-1.5, -2, -2, -2},
                    RoundCase{-2.5, -2, -2, -2}, RoundCase{-3.5, -4, -4, -4}, RoundCase{2.4999, 2, 2, 2},
                    RoundCase{2.5001, 3, 3, 3}, RoundCase{-2.6, -3, -3, -3}, RoundCase{7.0, 7, 7, 7},
                    RoundCase{500000.5, 500000, 500000, kIntMax}, RoundCase{375000.5, 375000, 375000, kIntMax},
                    RoundCase{32767.5, 32768, 32768, kIntMax}, RoundCase{-32768.5, -32768, -32768, kIntMin},
                    RoundCase{-32769, -32769, -32769, kIntMin}, RoundCase{2147483647.5, 2147483648.0, kLongMax, kIntMax},
                    RoundCase{-2147483648.5, -2147483648.0, kLongMin, kIntMin},
                    // Past 2^52 every double is whole; past 2^63 no 64-bit integer holds it.
                    RoundCase{4503599627370495.5, 4503599627370496.0, kLongMax, kIntMax},
                    RoundCase{-4503599627370495.5, -4503599627370496.0, kLongMin, kIntMin},
                    RoundCase{4503599627370497.0, 4503599627370497.0, kLongMax, kIntMax},
                    RoundCase{1e19, 1e19, kLongMax, kIntMax}, RoundCase{-1e20, -1e20, kLongMin, kIntMin},
                    RoundCase{2.5e31, 2.5e31, kLongMax, kIntMax}, RoundCase{-1.7e308, -1.7e308, kLongMin, kIntMin},
                    RoundCase{kInfinity, kInfinity, kLongMax, kIntMax}, RoundCase{-kInfinity, -kInfinity, kLongMin, kIntMin},
                    RoundCase{kNaN, kNaN, 0, 0}, RoundCase{-kNaN, kNaN, 0, 0}));

// The conversions can be used where a constant is needed, the awkward values included.
static_assert(forms::roundHalfEven(2.5) == 2 && forms::roundHalfEven(-3.5) == -4);
static_assert(forms::roundHalfEven(1e19) == 1e19 && forms::toLong(-1e20) == kLongMin && forms::toInteger(kNaN) == 0);

}  // namespace
