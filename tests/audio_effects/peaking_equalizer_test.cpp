// The peaking equaliser as the converter window drives it: seven bands on one effect, gains
// set and read back band by band while the song plays.

#include "platform/audio/effects/peaking_equalizer.h"
#include "tests/audio_effects/signals.h"
#include "tests/audio_effects/sox_reference.h"

#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace effects_test {
namespace {

// The position in the array is the band number, and the array's length also fixes how many gains a
// BandGains holds.
constexpr std::array<float, 7> kWindowCentres{80, 200, 1500, 4000, 7500, 10000, 12000};
using BandGains = std::array<float, kWindowCentres.size()>;

// Width is 2.5 octaves and Q is 1. Both are filled in, but the width decides the filter as long as
// it is not zero, as the comparison with SoX relies on.
BASS_BFX_PEAKEQ octaveBand(std::int32_t number, float centre, float gainDb, std::int32_t channels = BASS_BFX_CHANALL) {
  return {number, 2.5F, 1.0F, centre, gainDb, channels};
}

// The window's seven bands, 2.5 octaves wide, band n at gains[n] dB.
void setWindowBands(audio::PeakingEqualizer& equalizer, const BandGains& gains) {
  // A failed ASSERT returns from this helper only. The calling test goes on with the remaining
  // bands unset, so look at the first failure reported.
  for (std::size_t n = 0; n < kWindowCentres.size(); ++n) {
    const BASS_BFX_PEAKEQ band = octaveBand(static_cast<std::int32_t>(n), kWindowCentres[n], gains[n]);
    ASSERT_TRUE(equalizer.setParameters(&band)) << "band " << n;
  }
}

bool sameSettings(const BASS_BFX_PEAKEQ& a, const BASS_BFX_PEAKEQ& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Change in dB the equaliser gives a steady tone, measured once the filters have settled.
double toneGainDb(audio::PeakingEqualizer& equalizer, double frequency) {
  // The effect overwrites the samples, so the input level has to be taken before processing. Both
  // levels come from the last half second, which keeps the filters' settling out of the result.
  std::vector<float> samples = stereoSine(frequency, -12.0, 1.0);
  const double inputDb = rmsDb(lastSeconds(samples, 0.5));
  processInBlocks(equalizer, samples);
  return rmsDb(lastSeconds(samples, 0.5)) - inputDb;
}

// The bounds apply to the change in level, not to the output level.
struct ToneCase {
  double frequency;
  double lowestDb;
  double highestDb;
};

TEST(PeakingEqualizer, LiftsTheTonesAroundItsCentreOnly) {
  BandGains gains{};
  // At 2.5 octaves the band reaches from about 1500 / 2.38 = 630 Hz to 1500 * 2.38 = 3570 Hz. The
  // tones at 100 Hz and 10000 Hz lie well outside, so they may change by no more than 1 dB.
  gains[2] = 10.0F;  // the 1500 Hz slider at its top
  for (const ToneCase& tone : {ToneCase{1500, 9.5, 10.5}, ToneCase{100, -1.0, 1.0}, ToneCase{10000, -1.0, 1.0}}) {
    audio::PeakingEqualizer equalizer;
    setWindowBands(equalizer, gains);
    const double gainDb = toneGainDb(equalizer, tone.frequency);
    EXPECT_GE(gainDb, tone.lowestDb) << tone.frequency << " Hz";
    EXPECT_LE(gainDb, tone.highestDb) << tone.frequency << " Hz";
  }
}

// bands and soxEffects must describe the same filters, each in its own notation; change one and
// the other has to follow.
struct SoxCase {
  const char* name;
  std::vector<BASS_BFX_PEAKEQ> bands;
  QStringList soxEffects;
};

TEST(PeakingEqualizer, FiltersLikeSoxEqualizer) {
  // The second case has a width of 0, which makes the equaliser take the Q of 2, matching SoX's
  // "2q". The others have a width and ignore their Q, matching "2.5o". The seven bands are chained
  // in SoX, so the equaliser must apply its bands one after another as well.
  const std::vector<SoxCase> cases{
      {"one band in octaves", {octaveBand(2, 1500, 10)}, {"equalizer", "1500", "2.5o", "10"}},
      {"one band by Q", {{0, 0.0F, 2.0F, 4000, -8, BASS_BFX_CHANALL}}, {"equalizer", "4000", "2q", "-8"}},
      {"seven bands",
       {octaveBand(0, 80, 6), octaveBand(1, 200, -4), octaveBand(2, 1500, 10), octaveBand(3, 4000, -10),
        octaveBand(4, 7500, 3), octaveBand(5, 10000, -6), octaveBand(6, 12000, 8)},
       {"equalizer", "80", "2.5o", "6", "equalizer", "200", "2.5o", "-4", "equalizer", "1500", "2.5o", "10",
        "equalizer", "4000", "2.5o", "-10", "equalizer", "7500", "2.5o", "3", "equalizer", "10000", "2.5o", "-6",
        "equalizer", "12000", "2.5o", "8"}},
  };
  // Noise holds all frequencies at once, so one run compares the whole response, including where
  // bands overlap. The fixed seed gives every case the same input.
  const std::vector<float> input = stereoNoise(0.1, 1.5, 7);
  for (const SoxCase& test : cases) {
    SCOPED_TRACE(test.name);
    audio::PeakingEqualizer equalizer;
    for (const BASS_BFX_PEAKEQ& band : test.bands) ASSERT_TRUE(equalizer.setParameters(&band));
    std::vector<float> ours = input;
    processInBlocks(equalizer, ours);
    const std::vector<float> reference = soxFiltered(input, test.soxEffects);
    // The samples are compared index by index from the end, so a difference in length would line
    // up the wrong frames or read past one of the spans.
    ASSERT_EQ(reference.size(), ours.size());

    // Ours glides in from flat over a few milliseconds; compare once both have settled.
    const std::span<const float> oursSettled = lastSeconds(ours, 1.0);
    const std::span<const float> referenceSettled = lastSeconds(reference, 1.0);
    double largestDifference = 0.0;
    for (std::size_t i = 0; i < oursSettled.size(); ++i) {
      largestDifference = std::max(largestDifference, std::abs(double{oursSettled[i]} - referenceSettled[i]));
    }
    // That is a thousandth of the noise's amplitude of 0.1, or -80 dB against full scale.
    EXPECT_LT(largestDifference, 1e-4);
  }
}

TEST(PeakingEqualizer, FlatBandsLeaveTheSignalUntouched) {
  const std::vector<float> input = stereoNoise(0.5, 1.0, 3);

  audio::PeakingEqualizer neverLifted;
  // The empty braces give seven gains of 0 dB. The bands exist, yet the output must equal the
  // input exactly, not just closely.
  setWindowBands(neverLifted, {});
  std::vector<float> output = input;
  processInBlocks(neverLifted, output);
  EXPECT_EQ(output, input);

  // Lifted for a while, then reset: once the lift has died away the signal passes unchanged.
  audio::PeakingEqualizer reset;
  setWindowBands(reset, {6, -6, 10, -10, 3, 0, 8});
  output = input;
  processInBlocks(reset, output, {0.2, [&] { setWindowBands(reset, {}); }});
  // Proves that the bands did change the signal before the reset; without this the comparison at
  // the end would also pass for an equaliser that does nothing. Index 1000 is the left sample of
  // frame 500.
  EXPECT_NE(firstSeconds(output, 0.2)[1000], firstSeconds(input, 0.2)[1000]);
  const std::span<const float> outputEnd = lastSeconds(output, 0.5);
  const std::span<const float> inputEnd = lastSeconds(input, 0.5);
  // The last half second starts roughly 0.3 s after the reset, time enough for the filters to ring
  // out, so an exact match is required.
  EXPECT_TRUE(std::equal(outputEnd.begin(), outputEnd.end(), inputEnd.begin()));
}

TEST(PeakingEqualizer, GivesBackEachBandAsSet) {
  audio::PeakingEqualizer equalizer;
  // All gains differ, so bands stored or returned in the wrong place cannot go unnoticed.
  const BandGains gains{1, -2, 3, -4, 5, -6, 7};
  setWindowBands(equalizer, gains);

  // What a slider does: read its band, change the gain alone, write it back.
  BASS_BFX_PEAKEQ slider{};
  // lBand is an input to getParameters: it names the band to read, and must be set before the
  // call.
  slider.lBand = 4;
  ASSERT_TRUE(equalizer.getParameters(&slider));
  slider.fGain = 10.0F;
  ASSERT_TRUE(equalizer.setParameters(&slider));

  for (std::size_t n = 0; n < kWindowCentres.size(); ++n) {
    BASS_BFX_PEAKEQ read{};
    read.lBand = static_cast<std::int32_t>(n);
    ASSERT_TRUE(equalizer.getParameters(&read)) << "band " << n;
    const float expectedGain = n == 4 ? 10.0F : gains[n];
    EXPECT_TRUE(sameSettings(read, octaveBand(read.lBand, kWindowCentres[n], expectedGain))) << "band " << n;
  }

  // Bands 0 to 6 were set. Asking for band 7 must fail rather than return made-up settings.
  BASS_BFX_PEAKEQ neverSet{};
  neverSet.lBand = 7;
  EXPECT_FALSE(equalizer.getParameters(&neverSet));
}

TEST(PeakingEqualizer, RefusesSettingsOutOfRange) {
  const float nan = std::nanf("");
  const std::vector<BASS_BFX_PEAKEQ> refused{
      {-1, 2.5F, 1.0F, 1500, 0, BASS_BFX_CHANALL},  // no such band number
      {0, 2.5F, 1.0F, 0, 0, BASS_BFX_CHANALL},      // no centre
      {0, -1.0F, 1.0F, 1500, 0, BASS_BFX_CHANALL},  // negative width
      {0, 0.0F, 0.0F, 1500, 0, BASS_BFX_CHANALL},   // neither width nor Q
      {0, 2.5F, 1.0F, 1500, nan, BASS_BFX_CHANALL},
      {0, nan, 1.0F, 1500, 0, BASS_BFX_CHANALL},
  };
  audio::PeakingEqualizer equalizer;
  // Band 0 is also the target of the refused records, apart from the one numbered -1. If one were
  // stored after all, the centre, width or gain read back at the end would differ.
  const BASS_BFX_PEAKEQ kept = octaveBand(0, 1500, 3);
  ASSERT_TRUE(equalizer.setParameters(&kept));
  for (const BASS_BFX_PEAKEQ& band : refused) {
    EXPECT_FALSE(equalizer.setParameters(&band)) << "band " << band.lBand << " centre " << band.fCenter;
  }
  BASS_BFX_PEAKEQ read{};
  ASSERT_TRUE(equalizer.getParameters(&read));
  EXPECT_TRUE(sameSettings(read, kept));
}

// Nothing to lift at or above half the sample rate; just below it the octave width has no
// usable filter.
TEST(PeakingEqualizer, BandsAtTheTopOfTheRangeStayFlat) {
  const std::vector<float> input = stereoNoise(0.1, 0.2, 13);
  // These centres are accepted, not refused, and the band then does nothing at all, even with 10
  // dB asked for. Floats near 22050 are about 0.002 apart, so 22049.99F really stays below the
  // limit.
  for (const float centre : {30000.0F, 22050.0F, 22049.99F}) {
    audio::PeakingEqualizer equalizer;
    const BASS_BFX_PEAKEQ band = octaveBand(0, centre, 10);
    ASSERT_TRUE(equalizer.setParameters(&band));
    std::vector<float> output = input;
    processInBlocks(equalizer, output);
    EXPECT_EQ(output, input) << centre << " Hz";
  }
}

TEST(PeakingEqualizer, ActsOnTheChosenChannelsOnly) {
  audio::PeakingEqualizer equalizer;
  // In lChannel 1 means the left channel, while channel() counts from 0, so the untouched right
  // channel is index 1 below.
  const BASS_BFX_PEAKEQ leftOnly = octaveBand(0, 1500, 10, 1);
  ASSERT_TRUE(equalizer.setParameters(&leftOnly));
  const std::vector<float> input = stereoNoise(0.1, 0.5, 11);
  std::vector<float> output = input;
  processInBlocks(equalizer, output);
  EXPECT_EQ(channel(output, 1), channel(input, 1));
  EXPECT_NE(channel(output, 0), channel(input, 0));
}

TEST(PeakingEqualizer, ChangesWhilePlayingDoNotClick) {
  struct ClickCase {
    const char* name;
    std::optional<BandGains> before;  // none: no bands yet
  };
  // From this cut to the lift is a swing of 20 dB, a factor of 10 in level, right at the tone's
  // own frequency.
  BandGains cut{};
  cut[1] = -10.0F;  // 200 Hz
  BandGains lifted{};
  lifted[1] = 10.0F;
  for (const ClickCase& test : {ClickCase{"gain changed", cut}, ClickCase{"bands set up", std::nullopt}}) {
    SCOPED_TRACE(test.name);
    audio::PeakingEqualizer equalizer;
    // Without earlier gains, the seven bands first come into being while the tone plays, and that
    // must be as smooth as changing a gain.
    if (test.before) setWindowBands(equalizer, *test.before);
    std::vector<float> samples = stereoSine(200, -6.0, 1.5);
    processInBlocks(equalizer, samples, {0.5, [&] { setWindowBands(equalizer, lifted); }});
    // The lifted steady tone sets the scale of a smooth signal's second difference.
    const double smooth = largestSecondDifference(lastSeconds(samples, 0.3), 0);
    EXPECT_LT(largestSecondDifference(samples, 0), 2.0 * smooth);
  }
}

TEST(PeakingEqualizer, TakesSettingsWhileAnotherThreadPlays) {
  audio::PeakingEqualizer equalizer;
  // The thread uses the equaliser by reference. It is declared after it, so even on an early exit
  // its destructor joins before the equaliser is destroyed.
  std::jthread window([&] {
    for (int step = 0; step <= 200; ++step) {
      BandGains gains{};
      // Sweeps from -10 to 10 dB and starts over: step 0 gives -10, step 20 gives 10, step 21
      // gives -10 again. Step 200 ends at 1 dB, which is why the known final gain is written
      // separately.
      gains[2] = static_cast<float>(step % 21 - 10);
      setWindowBands(equalizer, gains);
    }
    BandGains final{};
    final[2] = 10.0F;
    setWindowBands(equalizer, final);
  });
  const std::vector<float> noise = stereoNoise(0.1, 0.01, 5);
  for (int block = 0; block < 400; ++block) {
    // Processing is in place, so each block starts from a fresh copy; otherwise the gain would
    // pile up over 400 rounds.
    std::vector<float> samples = noise;
    equalizer.process(samples.data(), samples.size() / audio::kEffectChannels, kSampleRate);
  }
  // Joining first ensures the final 10 dB is set and nothing changes the bands during the
  // measurement.
  window.join();
  EXPECT_NEAR(toneGainDb(equalizer, 1500), 10.0, 0.5);
}

}  // namespace
}  // namespace effects_test
