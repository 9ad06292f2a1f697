// The channel scan's raw byte search, on generated songs and on byte strings that put patterns
// where a MIDI parser would never look.

#include "converter/channel_scan.h"
#include "tests/support/midi_fixture.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using sondrel::ChannelRecord;
using sondrel::scanChannels;
using testing_support::MidiFixture;

using Records = std::array<ChannelRecord, 16>;

// Records as a new song leaves them before the scan.
Records openingRecords() {
  Records records{};
  for (ChannelRecord& record : records) {
    record.Pan = 64;
    record.UsedChannel = -1;
  }
  return records;
}

QByteArray song(const std::function<void(MidiFixture&)>& events) {
  MidiFixture fixture;
  fixture.track().tempo(500000);
  events(fixture);
  return QByteArray::fromStdString(fixture.bytes());
}

Records scan(const QByteArray& bytes) {
  Records records = openingRecords();
  scanChannels(bytes, records);
  return records;
}

TEST(ChannelScan, MarksOnlyChannelsWithANoteOnAndLeavesTheOthersAlone) {
  const Records records = scan(song([](MidiFixture& f) { f.noteOn(2, 60, 90).after(10).noteOn(9, 36, 90); }));
  for (int channel = 0; channel < 16; ++channel) {
    const bool sounding = channel == 2 || channel == 9;
    EXPECT_EQ(records[channel].UsedChannel, sounding ? channel + 1 : -1) << channel;
    if (!sounding) {
      EXPECT_EQ(records[channel].FileVolume, 0) << channel;
    }
  }
}

TEST(ChannelScan, TakesTheSongsControllersAndTheGeneralMidiVolumeWhenItSetsNone) {
  const Records records = scan(song([](MidiFixture& f) {
    f.controller(3, 7, 100).controller(3, 91, 40).controller(3, 93, 12).controller(3, 7, 20).noteOn(3, 60, 90);
    f.noteOn(4, 60, 90);
  }));
  EXPECT_EQ(records[3].FileVolume, 100) << "the first controller 7 counts";
  EXPECT_EQ(records[3].Reverb, 40);
  EXPECT_EQ(records[3].Chorus, 12);
  EXPECT_EQ(records[4].FileVolume, 100) << "no controller 7: the General MIDI default";
  EXPECT_EQ(records[4].Reverb, 'T') << "no controller 91: the file's second byte";
  EXPECT_EQ(records[4].Chorus, 'T');
}

TEST(ChannelScan, TakesTheFirstProgramOtherThanZero) {
  const Records records = scan(song([](MidiFixture& f) {
    f.programChange(5, 0).after(10).programChange(5, 24).programChange(5, 30).noteOn(5, 60, 90);
    f.noteOn(6, 60, 90);
  }));
  EXPECT_EQ(records[5].Program, 24);
  EXPECT_EQ(records[6].Program, 0) << "no program change: the program stays";
}

struct PanCase {
  const char* name;
  std::vector<std::uint8_t> values;  // controller 10 values of channel 2, in file order
  std::int16_t expected;
};

class ChannelScanPan : public testing::TestWithParam<PanCase> {};

TEST_P(ChannelScanPan, TakesTheFirstPanOrTheNextWhenTheFirstIsZero) {
  const Records records = scan(song([](MidiFixture& f) {
    for (const std::uint8_t value : GetParam().values) f.controller(2, 10, value).after(10);
    f.noteOn(2, 60, 90);
  }));
  EXPECT_EQ(records[2].Pan, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelScanPan,
                         testing::Values(PanCase{"none", {}, 64}, PanCase{"first", {20, 100}, 20},
                                         PanCase{"zeroThenCentre", {0, 64, 100}, 64},
                                         PanCase{"zeroThenZero", {0, 0, 100}, 0}, PanCase{"onlyZero", {0}, 0}),
                         [](const testing::TestParamInfo<PanCase>& param) { return std::string(param.param.name); });

// A byte string long enough for the searches' start positions, with the patterns placed after.
QByteArray rawSong(const QByteArray& tail) { return QByteArray("MThd") + QByteArray(20, '\x01') + tail; }

TEST(ChannelScan, RawPatternsCountWhereverTheyStandAndAreKeptInTheSlidersRange) {
  // Channel 1: a note-on byte, a volume pair followed by a status byte, a pan pair at the end of
  // the file with no value after it.
  const Records records = scan(rawSong(QByteArray::fromHex("91 b1 07 c3 b1 5b 90 b1 0a")));
  EXPECT_EQ(records[1].UsedChannel, 2);
  EXPECT_EQ(records[1].FileVolume, 127) << "a value above 127 is brought into the slider's range";
  EXPECT_EQ(records[1].Reverb, 127);
  EXPECT_EQ(records[1].Pan, 64) << "a pattern with no byte after it does not count";
}

TEST(ChannelScan, LooksForControllersFromTheTwentyFirstByteAndProgramsFromTheTwentySecond) {
  QByteArray bytes(40, '\x00');
  bytes[0] = 'M';
  bytes[1] = 'T';
  bytes.replace(17, 3, QByteArray::fromHex("b0 07 11"));  // starts at byte 18: not seen
  bytes.replace(20, 3, QByteArray::fromHex("b0 5b 22"));  // starts at byte 21: seen
  bytes.replace(24, 1, QByteArray::fromHex("90"));
  bytes.replace(25, 2, QByteArray::fromHex("c0 33"));
  const Records records = scan(bytes);
  EXPECT_EQ(records[0].FileVolume, 100);
  EXPECT_EQ(records[0].Reverb, 0x22);
  EXPECT_EQ(records[0].Program, 0x33);

  QByteArray early = bytes;
  early.replace(20, 3, QByteArray::fromHex("c0 44 00"));  // a program change at byte 21: not seen
  EXPECT_EQ(scan(early)[0].Program, 0x33);
}

TEST(ChannelScan, EndsOnFilesOfZerosAndOnEmptyFiles) {
  EXPECT_EQ(scan(QByteArray(64, '\x00'))[0].UsedChannel, -1);
  EXPECT_EQ(scan(QByteArray())[0].UsedChannel, -1);
  const Records records = scan(QByteArray(1, '\x90'));
  EXPECT_EQ(records[0].UsedChannel, 1);
  EXPECT_EQ(records[0].FileVolume, 100);
  EXPECT_EQ(records[0].Reverb, 0) << "no second byte to fall back on";
}

}  // namespace
