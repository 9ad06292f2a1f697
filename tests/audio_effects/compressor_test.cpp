// The compressor as the converter window drives it: its six parameters written one at a time,
// its gain moved while the song plays.

#include "platform/audio/effects/compressor.h"
#include "tests/audio_effects/signals.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace effects_test {
namespace {

// The window's settings: gain from its slider, threshold -15 dB, ratio 3, attack 10 ms,
// release 200 ms.
BASS_BFX_COMPRESSOR2 windowSettings(float gainDb) { return {gainDb, -15.0F, 3.0F, 10.0F, 200.0F, BASS_BFX_CHANALL}; }

// The comparison is by bytes, so a field passes only if it comes back bit for bit; a value that
// was rounded or converted on the way would fail.
bool sameSettings(const BASS_BFX_COMPRESSOR2& a, const BASS_BFX_COMPRESSOR2& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Both levels are peaks of a sine. outputDb is the level once the attack is over, not the level at
// the start of the tone.
struct SteadyCase {
  double inputDb;
  BASS_BFX_COMPRESSOR2 settings;
  double outputDb;
};

TEST(Compressor, ReducesTheLevelAboveTheThresholdByItsRatio) {
  // The expected level above the threshold is threshold + (input - threshold) / ratio + gain. For
  // the second row that is -15 + 12 / 3 + 2 = -9. Below the threshold the gain is simply added, so
  // -25 with 12 dB gives -13.
  const std::vector<SteadyCase> cases{
      {-3, windowSettings(0), -11},                               // 12 dB over becomes 4
      {-3, windowSettings(2), -9},                                // and the output gain on top
      {-3, {0, -15, 10, 10, 200, BASS_BFX_CHANALL}, -13.8},       // 12 dB over becomes 1.2
      {-3, {0, -15, 1, 10, 200, BASS_BFX_CHANALL}, -3},           // ratio 1 does not compress
      {-25, windowSettings(0), -25},                              // below the threshold
      {-25, windowSettings(12), -13},                             // only the gain
  };
  for (const SteadyCase& test : cases) {
    // Each case gets its own compressor, so no gain reduction built up by the previous tone
    // carries over into the next.
    audio::Compressor compressor;
    ASSERT_TRUE(compressor.setParameters(&test.settings));
    std::vector<float> samples = stereoSine(1000, test.inputDb, 1.5);
    processInBlocks(compressor, samples);
    // Only the last 0.25 s of 1.5 s is measured. The 10 ms attack has long finished by then, and
    // the louder start of the tone cannot set the peak.
    EXPECT_NEAR(peakDb(lastSeconds(samples, 0.25)), test.outputDb, 0.3)
        << test.inputDb << " dB in, gain " << test.settings.fGain << ", ratio " << test.settings.fRatio;
  }
}

// One gain must serve both channels, or the stereo image would shift whenever one side is louder.
// The right channel enters at -23 dB, below the -15 dB threshold, so compressed by itself it would
// stay there. Sharing the left channel's 8 dB reduction takes it to -31 dB.
TEST(Compressor, LinksTheChannels) {
  audio::Compressor compressor;
  const BASS_BFX_COMPRESSOR2 settings = windowSettings(0);
  ASSERT_TRUE(compressor.setParameters(&settings));
  std::vector<float> samples = stereoSine(1000, -3.0, 1.5);
  // Samples are interleaved, left first, so the odd indices are the right channel.
  for (std::size_t i = 1; i < samples.size(); i += 2) samples[i] *= static_cast<float>(dbToLevel(-20.0));
  processInBlocks(compressor, samples);
  const std::span<const float> end = lastSeconds(samples, 0.25);
  EXPECT_NEAR(peakDb(channel(end, 0)), -11.0, 0.3);
  EXPECT_NEAR(peakDb(channel(end, 1)), -31.0, 0.3) << "the quiet channel follows the loud one";
}

TEST(Compressor, ActsOnTheChosenChannelsOnly) {
  audio::Compressor compressor;
  BASS_BFX_COMPRESSOR2 settings = windowSettings(6);
  settings.lChannel = 2;  // the right channel
  ASSERT_TRUE(compressor.setParameters(&settings));
  const std::vector<float> input = stereoSine(1000, -3.0, 0.5);
  std::vector<float> output = input;
  processInBlocks(compressor, output);
  // The comparison is exact: neither the reduction nor the 6 dB gain may touch a single left
  // sample.
  EXPECT_EQ(channel(output, 0), channel(input, 0));
  EXPECT_NEAR(peakDb(channel(lastSeconds(output, 0.25), 1)), -5.0, 0.3);  // -8 dB reduction, +6 dB gain
}

// Constant levels make the gain visible sample by sample: loud for 0.5 s, then quiet.
TEST(Compressor, FollowsWithItsAttackAndReleaseTimes) {
  audio::Compressor compressor;
  const BASS_BFX_COMPRESSOR2 settings = windowSettings(0);
  ASSERT_TRUE(compressor.setParameters(&settings));
  // Counted in frames, while the loop below runs over samples, hence the i / 2 there.
  const std::size_t quietFrom = framesOf(0.5);
  std::vector<float> samples(framesOf(2.0) * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(dbToLevel(i / 2 < quietFrom ? -3.0 : -25.0));
  }
  // The effect works in place, so the input is copied first to have something to divide by.
  const std::vector<float> input = samples;
  processInBlocks(compressor, samples);
  // Positive where the compressor turns the level down. Dividing input by output works at any
  // instant because the levels are constant; a sine would pass through zero. Only the left sample
  // of the frame is read.
  const auto reductionDbAt = [&](double seconds) {
    const std::size_t i = framesOf(seconds) * 2;
    return 20.0 * std::log10(input[i] / samples[i]);
  };
  const double full = 8.0;  // 12 dB over the threshold at ratio 3
  // The limits are shares of the full 8 dB: under 2.4 dB after 1 ms and over 7.2 dB after 50 ms.
  // An instant reduction would fail the first and a sluggish one the second.
  EXPECT_LT(reductionDbAt(0.001), 0.3 * full) << "builds up with the 10 ms attack";
  EXPECT_GT(reductionDbAt(0.050), 0.9 * full);
  EXPECT_NEAR(reductionDbAt(0.45), full, 0.05);
  // The level dropped at 0.5 s, so this is 10 ms into the release, and more than 5.6 dB must still
  // be held. A full second after the drop less than 0.2 dB may remain.
  EXPECT_GT(reductionDbAt(0.510), 0.7 * full) << "lets go with the 200 ms release";
  EXPECT_LT(reductionDbAt(1.5), 0.2);
}

TEST(Compressor, GivesBackTheParametersWrittenOneAtATime) {
  audio::Compressor compressor;
  BASS_BFX_COMPRESSOR2 fresh{};
  ASSERT_TRUE(compressor.getParameters(&fresh));
  EXPECT_EQ(fresh.lChannel, BASS_BFX_CHANALL);

  // The window reads the record, changes one parameter and writes it back, six times.
  const BASS_BFX_COMPRESSOR2 wanted = windowSettings(2);
  // Each step changes one field and leaves the others as read, so every record in between must be
  // accepted too. The settings a fresh compressor reports therefore have to be within range
  // themselves, or the first write would be refused.
  const std::vector<std::function<void(BASS_BFX_COMPRESSOR2&)>> steps{
      [&](auto& r) { r.fAttack = wanted.fAttack; },       [&](auto& r) { r.fGain = wanted.fGain; },
      [&](auto& r) { r.fRatio = wanted.fRatio; },         [&](auto& r) { r.fRelease = wanted.fRelease; },
      [&](auto& r) { r.fThreshold = wanted.fThreshold; }, [&](auto& r) { r.lChannel = wanted.lChannel; },
  };
  // Reading anew before each step makes the compressor carry the earlier changes; a field it
  // dropped would show in the final comparison.
  for (const auto& step : steps) {
    BASS_BFX_COMPRESSOR2 record{};
    ASSERT_TRUE(compressor.getParameters(&record));
    step(record);
    EXPECT_TRUE(compressor.setParameters(&record));
  }
  BASS_BFX_COMPRESSOR2 read{};
  ASSERT_TRUE(compressor.getParameters(&read));
  EXPECT_TRUE(sameSettings(read, wanted));
}

TEST(Compressor, RefusesSettingsOutOfRange) {
  const float nan = std::nanf("");
  // Each record has exactly one bad field, so a refusal can be put down to that field alone.
  const std::vector<BASS_BFX_COMPRESSOR2> refused{
      {0, -15, 0.5F, 10, 200, BASS_BFX_CHANALL},  // a ratio below 1 would expand
      {0, -15, 3, 0, 200, BASS_BFX_CHANALL},
      {0, -15, 3, 10, -1, BASS_BFX_CHANALL},
      {nan, -15, 3, 10, 200, BASS_BFX_CHANALL},
      {0, -std::numeric_limits<float>::infinity(), 3, 10, 200, BASS_BFX_CHANALL},
  };
  audio::Compressor compressor;
  // Its gain of 5 dB occurs in none of the refused records, so one that was stored, even in part
  // up to its gain, would show when the settings are read back.
  const BASS_BFX_COMPRESSOR2 kept = windowSettings(5);
  ASSERT_TRUE(compressor.setParameters(&kept));
  for (const BASS_BFX_COMPRESSOR2& settings : refused) {
    EXPECT_FALSE(compressor.setParameters(&settings)) << "ratio " << settings.fRatio << " attack " << settings.fAttack;
  }
  BASS_BFX_COMPRESSOR2 read{};
  ASSERT_TRUE(compressor.getParameters(&read));
  EXPECT_TRUE(sameSettings(read, kept));
}

TEST(Compressor, NeutralUntilSetAndWhenQuietWithoutGain) {
  const std::vector<float> input = stereoNoise(0.9, 0.5, 2);
  audio::Compressor fresh;
  std::vector<float> output = input;
  processInBlocks(fresh, output);
  EXPECT_EQ(output, input) << "a fresh compressor";

  audio::Compressor quiet;
  // Noise of amplitude 0.9 peaks near -0.9 dB, just under this 0 dB threshold. With no output gain
  // either, the samples must come through bit for bit.
  const BASS_BFX_COMPRESSOR2 settings{0, 0, 3, 10, 200, BASS_BFX_CHANALL};
  ASSERT_TRUE(quiet.setParameters(&settings));
  output = input;
  processInBlocks(quiet, output);
  EXPECT_EQ(output, input) << "a signal below the threshold, no output gain";
}

TEST(Compressor, GainMovedWhilePlayingDoesNotClick) {
  audio::Compressor compressor;
  const BASS_BFX_COMPRESSOR2 start = windowSettings(2);
  ASSERT_TRUE(compressor.setParameters(&start));
  std::vector<float> samples = stereoSine(200, -30.0, 1.0);
  // The tone stays far below the threshold, so the output gain alone sets the level: -30 + 12 =
  // -18 dB at the end. An ASSERT that fails in here leaves only the lambda, and the rest of the
  // test still runs.
  processInBlocks(compressor, samples, {0.5, [&] {
                    BASS_BFX_COMPRESSOR2 moved{};
                    ASSERT_TRUE(compressor.getParameters(&moved));
                    moved.fGain = 12.0F;
                    ASSERT_TRUE(compressor.setParameters(&moved));
                  }});
  EXPECT_NEAR(peakDb(lastSeconds(samples, 0.25)), -18.0, 0.1);
  // The settled end is the loudest part of the tone and so has the largest second difference a
  // clean sine reaches here. A gain that jumped by 10 dB between two samples would stand far above
  // twice that value.
  const double smooth = largestSecondDifference(lastSeconds(samples, 0.25), 0);
  EXPECT_LT(largestSecondDifference(samples, 0), 2.0 * smooth);
}

}  // namespace
}  // namespace effects_test
