#include "platform/forms/rounding.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
  double value;
  double rounded;
};

class HalfToEven : public testing::TestWithParam<RoundCase> {};

TEST_P(HalfToEven, RoundsLikeTheFormsRuntime) {
  EXPECT_EQ(forms::roundHalfEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, HalfToEven,
                         testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                         RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                         RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-2.6, -3},
                                         RoundCase{500000.5, 500000}, RoundCase{7.0, 7}));

TEST(HalfToEven, IntegerConversionsUseIt) {
  EXPECT_EQ(forms::toLong(375000.5), 375000);
  EXPECT_EQ(forms::toInteger(-3.5), -4);
}

}  // namespace
