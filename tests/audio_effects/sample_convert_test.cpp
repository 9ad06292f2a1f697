// Float to 16-bit conversion after the effects, and the effect types the engine can create.

#include "platform/audio/effects/effect.h"
#include "platform/audio/effects/fx_records.h"
#include "platform/audio/effects/sample_convert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

TEST(SampleConvert, ScalesAndSaturatesAtTheLimits) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The scale is 32768, so 0.5 gives 16384 and -1 just fits, while 1 would give 32768 and is held
  // at 32767. Values are rounded, not cut off: -100.6 becomes -101. NaN has no place on the scale
  // and becomes silence.
  const std::vector<std::pair<float, std::int16_t>> cases{
      {0.0F, 0},           {0.5F, 16384},       {-0.5F, -16384},      {0.25F / 32768.0F, 0},
      {1.0F, 32767},       {-1.0F, -32768},     {1.5F, 32767},        {-3.0F, -32768},
      {1e30F, 32767},      {-1e30F, -32768},    {kInfinity, 32767},   {-kInfinity, -32768},
      {std::nanf(""), 0},  {100.4F / 32768.0F, 100}, {-100.6F / 32768.0F, -101},
  };
  std::vector<float> block;
  std::vector<std::int16_t> expected;
  for (const auto& [sample, pcm] : cases) {
    // Single samples are checked first and gathered on the way, so the block conversion below must
    // agree with them value for value.
    EXPECT_EQ(audio::toInt16Saturated(sample), pcm) << sample;
    block.push_back(sample);
    expected.push_back(pcm);
  }
  std::vector<std::int16_t> converted(block.size());
  audio::toInt16Saturated(block, converted);
  EXPECT_EQ(converted, expected);
}

TEST(EffectTypes, MakesTheEqualiserAndTheCompressor) {
  // Each effect is given the record of its own type; the two layouts differ.
  const BASS_BFX_PEAKEQ band{0, 2.5F, 1.0F, 1500.0F, 10.0F, BASS_BFX_CHANALL};
  const BASS_BFX_COMPRESSOR2 compressor{2.0F, -15.0F, 3.0F, 10.0F, 200.0F, BASS_BFX_CHANALL};
  const auto equaliserEffect = audio::makeEffect(BASS_FX_BFX_PEAKEQ);
  ASSERT_NE(equaliserEffect, nullptr);
  EXPECT_TRUE(equaliserEffect->setParameters(&band));
  const auto compressorEffect = audio::makeEffect(BASS_FX_BFX_COMPRESSOR2);
  ASSERT_NE(compressorEffect, nullptr);
  EXPECT_TRUE(compressorEffect->setParameters(&compressor));
  // An unknown type gives null, so callers have to check before using the effect.
  EXPECT_EQ(audio::makeEffect(0x10005), nullptr);
}

}  // namespace
