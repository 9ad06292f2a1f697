/*
 * Merges songs built in memory into one format 0 track and checks the times, the order and the
 * single end-of-track that come out. Most tests flatten the merge with timeLine and compare rows
 * of tick, status and first data byte. The last one also writes source and merge to disk and has
 * mido compare their playing times, so an error shared by this project's reader and writer would
 * still show.
 */
#include "platform/smf/format0.h"
#include "platform/smf/merged_events.h"
#include "platform/smf/writer.h"
#include "tests/fuzz/format0_check.h"
#include "tests/smf/mido_reader.h"
#include "tests/support/midi_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Row = std::tuple<std::uint64_t, std::uint8_t, std::uint8_t>;  // absolute tick, status, data 1

// Gives absolute ticks, which are easier to compare than deltas. For a meta event data1 holds its
// type. Text and second data bytes are left out, so a test that cares about them must look at the
// events themselves.
std::vector<Row> timeLine(const smf::File& file) {
  std::vector<Row> rows;
  for (const smf::TimedEvent& timed : smf::mergedEvents(file)) {
    rows.emplace_back(timed.tick, timed.event->status, timed.event->data1);
  }
  return rows;
}

// Writes file to path; a failure fails the test.
QString saved(const smf::File& file, const QString& path) {
  // The && order matters: value() is reached only when the write gave bytes. The QFile closes when
  // the function returns, so the caller can hand the path straight to another program.
  const smf::Result<std::string> bytes = smf::write(file);
  QFile out(path);
  EXPECT_TRUE(bytes && out.open(QIODevice::WriteOnly) && out.write(QByteArray::fromStdString(bytes.value())) > 0)
      << path.toStdString();
  return path;
}

TEST(SmfFormat0, MergesEveryTrackAtItsTimesWithOneEndOfTrackAtTheSongsEnd) {
  const smf::File karaoke = testing_support::MidiFixture(192)
                                .track().tempo(500000).at(100).endOfTrack()
                                .track().at(10).text("@Ttitle").at(384).text("\\Hel").after(96).text("lo")
                                .track().at(0).programChange(0, 5).at(384).noteOn(0, 60, 90).at(2000).noteOff(0, 60)
                                .file();
  const smf::File merged = smf::mergedToFormat0(karaoke);

  EXPECT_EQ(merged.format, 0);
  EXPECT_EQ(merged.division, 192);
  ASSERT_EQ(merged.tracks.size(), 1u);
  // The second text lands at 384 + 96 = 480. At equal ticks the earlier track comes first: tempo
  // before program change at 0, text before note at 384. The tracks end at 100, 480 and 2000, and
  // only the last of these ends remains.
  const std::vector<Row> expected{{0, 0xFF, smf::meta::Tempo},  {0, 0xC0, 5},
                                  {10, 0xFF, smf::meta::Text},  {384, 0xFF, smf::meta::Text},
                                  {384, 0x90, 60},              {480, 0xFF, smf::meta::Text},
                                  {2000, 0x80, 60},             {2000, 0xFF, smf::meta::EndOfTrack}};
  EXPECT_EQ(timeLine(merged), expected);
  EXPECT_EQ(merged.tracks[0].events[3].bytes, "\\Hel");
}

TEST(SmfFormat0, TheEndStaysWhereTheLongestTrackEnded) {
  // The song ends at a track's late end-of-track, after every other event.
  const smf::File song = testing_support::MidiFixture(96)
                             .track().noteOn(0, 60, 1).at(10).noteOff(0, 60).at(5000).endOfTrack()
                             .track().at(20).text("x")
                             .file();
  const smf::File merged = smf::mergedToFormat0(song);
  EXPECT_EQ(timeLine(merged).back(), Row(5000, 0xFF, smf::meta::EndOfTrack));
  // Note on, note off, text and one end-of-track: the source tracks' own ends are not carried over
  // as well.
  EXPECT_EQ(merged.tracks[0].events.size(), 4u);
}

TEST(SmfFormat0, AFileWithoutTracksBecomesAnEmptySong) {
  smf::File empty;
  empty.tracks.clear();
  const smf::File merged = smf::mergedToFormat0(empty);
  ASSERT_EQ(merged.tracks.size(), 1u);
  EXPECT_EQ(timeLine(merged), (std::vector<Row>{{0, 0xFF, smf::meta::EndOfTrack}}));
}

// Tracks whose end-of-track events, left out of the merge, held more time than one delta spans.
TEST(SmfFormat0, TimeThatEndOfTrackEventsHeldStillComesOutAndWrites) {
  // In the first two cases the event after the dropped end is 2 * longest ticks from the note at
  // 0. In the third the text at longest / 2 still leaves a gap of about 1.5 * longest. None of
  // these fits in one delta.
  constexpr std::uint32_t longest = smf::MaxVariableLength;
  const struct {
    const char* name;
    smf::File file;
  } cases[] = {
      {"two ends in a row",
       testing_support::MidiFixture(96, 0).track().noteOn(0, 60, 90).after(longest).endOfTrack().after(longest)
           .endOfTrack().file()},
      {"an end inside the track",
       testing_support::MidiFixture(96, 0).track().noteOn(0, 60, 90).after(longest).endOfTrack().after(longest)
           .noteOff(0, 60).file()},
      {"an end inside one of two tracks, before an empty sequencer-specific event of its own",
       testing_support::MidiFixture(96)
           .track().tempo(400000).after(longest).endOfTrack().after(longest)
           .event(smf::metaEvent(0, smf::meta::SequencerSpecific, {}))
           .track().at(longest / 2).text("x")
           .file()},
  };
  QTemporaryDir folder;
  for (const auto& [name, file] : cases) {
    EXPECT_EQ(smf_fuzz::format0Problem(file), "") << name;
    // An outside reader plays the merge as long as the source.
    EXPECT_DOUBLE_EQ(smf_test::midoLength(saved(smf::mergedToFormat0(file), folder.filePath("merged.mid"))),
                     smf_test::midoLength(saved(file, folder.filePath("source.mid"))))
        << name;
  }
}

}  // namespace
