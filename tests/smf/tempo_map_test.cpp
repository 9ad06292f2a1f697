#include "platform/smf/reader.h"
#include "platform/smf/tempo_map.h"
#include "tests/smf/mido_reader.h"
#include "tests/smf/test_names.h"
#include "tests/support/midi_fixture.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MidiFixture;

TEST(SmfTempoMap, SongLengthMatchesMido) {
  const QString path = testing_support::testDataFile("Schubert_Standchen.mid");
  const auto file = smf::readFile(path.toStdString());
  ASSERT_TRUE(file) << file.error();
  const smf::TempoMap tempoMap(file.value());
  EXPECT_GT(tempoMap.changes().size(), 50u);
  EXPECT_NEAR(tempoMap.secondsAt(smf::endTick(file.value())), smf_test::midoLength(path), 0.001);
}

// A song of four quarter notes (1920 ticks at 480 per quarter note), with the given tempo events.
struct LengthCase {
  const char* name;
  MidiFixture song;
  double seconds;
};

MidiFixture fourQuarters() { return std::move(MidiFixture(480).track().at(1920).endOfTrack().track()); }

class SmfTempoMapLength : public testing::TestWithParam<LengthCase> {};

TEST_P(SmfTempoMapLength, EndTime) {
  const smf::File file = GetParam().song.file();
  EXPECT_DOUBLE_EQ(smf::TempoMap(file).secondsAt(smf::endTick(file)), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmfTempoMapLength,
    testing::Values(LengthCase{"DefaultTempo", fourQuarters(), 2.0},
                    LengthCase{"HalvedTempoHalvesTheTime", fourQuarters().tempo(250000), 1.0},
                    LengthCase{"TempoChangeHalfWay", fourQuarters().at(960).tempo(250000), 1.5},
                    LengthCase{"LastOfTwoAtOneTickWins", fourQuarters().tempo(1000000).tempo(250000), 1.0},
                    LengthCase{"LaterTrackWinsAtOneTick", fourQuarters().tempo(250000).track().tempo(1000000), 4.0},
                    LengthCase{"ZeroTempoIgnored", fourQuarters().tempo(0), 2.0},
                    LengthCase{"ShortTempoPayloadIgnored",
                               fourQuarters().event(smf::metaEvent(0, smf::meta::Tempo, std::string(2, '\x01'))), 2.0}),
    smf_test::caseName<LengthCase>);

smf::TempoMap changingTempos() {
  return smf::TempoMap(MidiFixture(480).track().tempo(500001).at(700).tempo(333333).at(1500).tempo(1200000).file());
}

TEST(SmfTempoMap, TempoAtTick) {
  const smf::TempoMap tempoMap = changingTempos();
  EXPECT_EQ(tempoMap.tempoAt(0), 500001u);
  EXPECT_EQ(tempoMap.tempoAt(699), 500001u);
  EXPECT_EQ(tempoMap.tempoAt(700), 333333u);
  EXPECT_EQ(tempoMap.tempoAt(1000000), 1200000u);
  EXPECT_EQ(smf::TempoMap(MidiFixture(96).track().at(10).tempo(400000).file()).tempoAt(9), smf::TempoMap::DefaultTempo);
}

TEST(SmfTempoMap, TickAndSecondsAreInverse) {
  const smf::TempoMap tempoMap = changingTempos();
  EXPECT_DOUBLE_EQ(tempoMap.secondsAt(700), 700 * 0.500001 / 480);
  EXPECT_DOUBLE_EQ(tempoMap.secondsAt(1600), (700 * 0.500001 + 800 * 0.333333 + 100 * 1.2) / 480);
  for (std::uint64_t tick = 1; tick < 3000; ++tick) {
    const double seconds = tempoMap.secondsAt(tick);
    ASSERT_EQ(tempoMap.tickAt(seconds), tick);
    ASSERT_EQ(tempoMap.tickAt(seconds - 1e-7), tick - 1);
  }
  EXPECT_EQ(tempoMap.tickAt(-1), 0u);
}

TEST(SmfTempoMap, BytePositionsAreWholeFramesOfTheTickTime) {
  const smf::TempoMap defaultTempo(MidiFixture(480).track().file());
  EXPECT_EQ(defaultTempo.bytePositionOf(480, 44100), 22050u * 4);
  EXPECT_EQ(defaultTempo.tickAtBytePosition(22050u * 4, 44100), 480u);
  EXPECT_EQ(defaultTempo.tickAtBytePosition(22050u * 4 - 1, 44100), 479u);
  // 1 tick = 1/960 s = 45.9375 frames: a tick's time falls inside a frame, which starts after it.
  EXPECT_EQ(defaultTempo.bytePositionOf(1, 44100), 46u * 4);
  EXPECT_EQ(defaultTempo.tickAtBytePosition(45u * 4, 44100), 0u);
  EXPECT_EQ(defaultTempo.tickAtBytePosition(46u * 4, 44100), 1u);

  const smf::TempoMap tempoMap = changingTempos();
  for (const std::uint32_t rate : {22050u, 44100u, 48000u}) {
    for (std::uint64_t tick = 1; tick < 3000; ++tick) {
      const std::uint64_t position = tempoMap.bytePositionOf(tick, rate);
      ASSERT_EQ(position % 4, 0u);
      ASSERT_GT(position, tempoMap.bytePositionOf(tick - 1, rate));
      ASSERT_EQ(tempoMap.tickAtBytePosition(position, rate), tick) << rate;
      ASSERT_EQ(tempoMap.tickAtBytePosition(position - 4, rate), tick - 1) << rate;
    }
  }
}

TEST(SmfTempoMap, PositionsBeyondSixtyFourBitsSaturate) {
  // One tick per quarter note at the slowest tempo: 16.8 s a tick. The reader accepts files whose
  // deltas add up to 10^13 ticks and more, far beyond the byte positions 64 bits can hold.
  const smf::TempoMap slowest(MidiFixture(1).track().tempo(smf::MaxTempo).file());
  constexpr std::uint64_t kMax = smf::TempoMap::MaxBytePosition;
  std::uint64_t previous = 0;
  for (const std::uint64_t tick : std::initializer_list<std::uint64_t>{1'000'000'000'000, 6'000'000'000'000,
                                                                       10'000'000'000'000, 1'000'000'000'000'000,
                                                                       UINT64_MAX}) {
    const std::uint64_t position = slowest.bytePositionOf(tick, 44100);
    EXPECT_GE(position, previous) << tick << ": a later tick never has an earlier position";
    EXPECT_EQ(position % 4, 0U);
    previous = position;
  }
  EXPECT_EQ(previous, kMax);
  EXPECT_EQ(slowest.tickAt(1e300), UINT64_MAX);
  const std::uint64_t lastTick = slowest.tickAtBytePosition(kMax, 44100);
  EXPECT_LT(slowest.bytePositionOf(lastTick, 44100), kMax);
  EXPECT_EQ(slowest.bytePositionOf(lastTick + 1, 44100), kMax);
}

}  // namespace
