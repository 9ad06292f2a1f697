/*
 * Feeds the MIDI reader real files, hand-made bytes and damaged input, and checks the events or
 * the error text it returns. The readable cases of SmfReadTrack and the chunk test also go through
 * smf::write and must come back byte for byte, so whatever the reader drops or tidies up shows as
 * a difference. The malformed cases look for part of a message, often with a byte position. The
 * last tests use files on disk to cover the size limit and the difference between a file that
 * cannot be opened and one that holds no song.
 */
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"
#include "tests/smf/raw_smf.h"
#include "tests/smf/test_names.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using smf_test::bytes;
using smf_test::endOfTrack;
using smf_test::oneTrackFile;

// Marks an expected event as one whose status byte was left out of the file. The flag decides the
// bytes written back: a note with delta 0x60 is 60 3E 64 with it and 60 90 3E 64 without.
smf::Event withRunningStatus(smf::Event event) {
  event.runningStatus = true;
  return event;
}

TEST(SmfRead, Format0FileWithSysExAndTempo) {
  const auto result = smf::readFile(testing_support::testDataFile("test.mid").toStdString());
  ASSERT_TRUE(result) << result.error();
  const smf::File& file = result.value();
  EXPECT_EQ(file.format, 0);
  EXPECT_EQ(file.division, 120);
  ASSERT_EQ(file.tracks.size(), 1u);
  const std::vector<smf::Event>& events = file.tracks[0].events;
  ASSERT_EQ(events.size(), 22u);
  // The tempo is in microseconds per quarter note, so 600000 means 100 quarters a minute. At 120
  // ticks a quarter, the delta of 60 before the note off below is half a quarter, or 0.3 seconds.
  EXPECT_EQ(smf::tempoOf(events[1]), 600000u);
  // The 0xF0 is the event's status and stays out of its bytes; the closing 0xF7 is part of them.
  EXPECT_EQ(events[4], smf::sysExEvent(0, 0xF0, bytes({0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7})));
  EXPECT_EQ(events[5], smf::channelEvent(0, 0x90, 60, 120));
  EXPECT_EQ(events[6], smf::channelEvent(60, 0x80, 60, 0));
  EXPECT_EQ(events.back(), smf::endOfTrackEvent(0));
}

struct ReadCase {
  const char* name;
  std::string body;
  std::vector<smf::Event> events;
};

// Some cases have no end-of-track, or events after it. The reader must neither add the one nor
// drop the others, because the bytes written back would then differ from the input.
class SmfReadTrack : public testing::TestWithParam<ReadCase> {};

// Each track reads as the given events, flags included, and writes back byte for byte.
TEST_P(SmfReadTrack, ReadsEventsAndWritesTheSameBytes) {
  const std::string input = oneTrackFile(GetParam().body);
  const auto result = smf::read(input);
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().tracks.size(), 1u);
  const std::vector<smf::Event>& events = result.value().tracks[0].events;
  ASSERT_EQ(events, GetParam().events);
  // The comparison above has already stopped the test on a different count, so the index is valid
  // for both lists. The flag is checked by itself, so the result does not depend on whether ==
  // looks at it.
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].runningStatus, GetParam().events[i].runningStatus) << "event " << i;
  }
  const auto written = smf::write(result.value());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(written.value(), input);
}

// In RunningStatus, 60 3E 64 is a delta of 0x60 and a note that takes over status 0x90. Program
// change has one data byte, so 10 07 after it is delta 0x10 and program 7. In LongDeltas each byte
// gives seven bits: 81 80 80 00 is 1 << 21 = 0x200000, FF FF FF 7F is 0x0FFFFFFF and 81 00 is
// 0x80. A system-exclusive length counts the closing 0xF7 but not the leading 0xF0: 5 for 7E 7F 09
// 01 F7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmfReadTrack,
    testing::Values(
        ReadCase{"RunningStatus",
                 bytes({0x00, 0x90, 0x3C, 0x64, 0x60, 0x3E, 0x64, 0x00, 0x3C, 0x00, 0x00, 0xC0, 0x05, 0x10, 0x07,
                        0x00, 0xE0, 0x00, 0x40, 0x00, 0x7F, 0x7F}) +
                     endOfTrack,
                 {smf::channelEvent(0, 0x90, 0x3C, 0x64), withRunningStatus(smf::channelEvent(0x60, 0x90, 0x3E, 0x64)),
                  withRunningStatus(smf::channelEvent(0, 0x90, 0x3C, 0)), smf::channelEvent(0, 0xC0, 5),
                  withRunningStatus(smf::channelEvent(0x10, 0xC0, 7)), smf::channelEvent(0, 0xE0, 0x00, 0x40),
                  withRunningStatus(smf::channelEvent(0, 0xE0, 0x7F, 0x7F)), smf::endOfTrackEvent(0)}},
        ReadCase{"SysExWithEscapes",
                 bytes({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,   // complete message
                        0x00, 0xF0, 0x03, 0x43, 0x12, 0x00,               // first packet, no 0xF7
                        0x0A, 0xF7, 0x02, 0x34, 0xF7,                     // its continuation
                        0x00, 0xF7, 0x02, 0xF8, 0xFA}) +                  // escaped real-time bytes
                     endOfTrack,
                 {smf::sysExEvent(0, 0xF0, bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7})),
                  smf::sysExEvent(0, 0xF0, bytes({0x43, 0x12, 0x00})), smf::sysExEvent(10, 0xF7, bytes({0x34, 0xF7})),
                  smf::sysExEvent(0, 0xF7, bytes({0xF8, 0xFA})), smf::endOfTrackEvent(0)}},
        ReadCase{"LongDeltas",
                 bytes({0x81, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x00, 0x81, 0x00,
                        0xFF, 0x2F, 0x00}),
                 {smf::channelEvent(0x200000, 0x90, 0x3C, 0x64), smf::channelEvent(0x0FFFFFFF, 0x80, 0x3C, 0),
                  smf::endOfTrackEvent(0x80)}},
        ReadCase{"NonAsciiTextKeptAsBytes",
                 bytes({0x00, 0xFF, 0x01, 0x0A, 'C', 'a', 'f', 0xE9, ' ', 0x93, 'c', 0xE0, 0x94, 0x81, 0x00, 0xFF, 0x05,
                        0x04, 0x80, 0x9F, 0xC3, 0xFF}) +
                     endOfTrack,
                 {smf::metaEvent(0, 1, bytes({'C', 'a', 'f', 0xE9, ' ', 0x93, 'c', 0xE0, 0x94, 0x81})),
                  smf::metaEvent(0, 5, bytes({0x80, 0x9F, 0xC3, 0xFF})), smf::endOfTrackEvent(0)}},
        ReadCase{"UnknownMetaAndMissingEndOfTrack",
                 bytes({0x00, 0xFF, 0x7F, 0x03, 0x00, 0x00, 0x41, 0x05, 0xFF, 0x60, 0x00}),
                 {smf::metaEvent(0, 0x7F, bytes({0x00, 0x00, 0x41})), smf::metaEvent(5, 0x60, {})}},
        ReadCase{"EventsAfterEndOfTrack", endOfTrack + bytes({0x10, 0x90, 0x3C, 0x64}),
                 {smf::endOfTrackEvent(0), smf::channelEvent(0x10, 0x90, 0x3C, 0x64)}},
        ReadCase{"EmptyTrack", "", {}}),
    smf_test::caseName<ReadCase>);

TEST(SmfRead, KeepsOtherChunksExtraHeaderBytesAndTrailingBytes) {
  using smf_test::bigEndian;
  using smf_test::chunk;
  // The header chunk is 8 bytes long instead of 6 and announces two tracks. Once both are read,
  // the three bytes left over are trailing data, although they are too short for a chunk header.
  const std::string input = chunk("MThd", bigEndian(1, 2) + bigEndian(2, 2) + bigEndian(96, 2) + "xy") +
                            chunk("XFIH", "info") + chunk("MTrk", endOfTrack) + chunk("XYZW", "") +
                            chunk("MTrk", bytes({0x00, 0xC0, 0x01})) + bytes({0x00, 0x00, 0x1A});
  const auto result = smf::read(input);
  ASSERT_TRUE(result) << result.error();
  const smf::File& file = result.value();
  EXPECT_EQ(file.headerExtra, "xy");
  ASSERT_EQ(file.foreignChunks.size(), 2u);
  // The number is how many tracks came before the chunk: 0 for XFIH, 1 for XYZW. The writer needs
  // it to put each chunk back in its place.
  EXPECT_EQ(file.foreignChunks[0], (smf::ForeignChunk{0, {'X', 'F', 'I', 'H'}, "info"}));
  EXPECT_EQ(file.foreignChunks[1], (smf::ForeignChunk{1, {'X', 'Y', 'Z', 'W'}, ""}));
  ASSERT_EQ(file.tracks.size(), 2u);
  EXPECT_EQ(file.tracks[1].events, std::vector<smf::Event>{smf::channelEvent(0, 0xC0, 1)});
  EXPECT_EQ(file.trailing, bytes({0x00, 0x00, 0x1A}));
  EXPECT_EQ(smf::write(file).value(), input);
}

TEST(SmfRead, TracksBeyondTheHeaderCountAreKeptAsTrailingBytes) {
  // The header announces one track, so the second MTrk chunk is kept as raw bytes and not parsed.
  const std::string extra = smf_test::chunk("MTrk", endOfTrack);
  const auto result = smf::read(oneTrackFile(endOfTrack) + extra);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().tracks.size(), 1u);
  EXPECT_EQ(result.value().trailing, extra);
}

// Players accept running status after a meta event; a file written back spells the status out.
TEST(SmfRead, RunningStatusAcrossAMetaEvent) {
  const auto result = smf::read(oneTrackFile(bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x05, 0x01, 'a', 0x60, 0x3C, 0x00})));
  ASSERT_TRUE(result) << result.error();
  // The meta event leaves status 0x90 in force, so 60 3C 00 reads as delta 0x60 and note 0x3C with
  // velocity 0. The file written back is one byte longer, and its chunk length grows with it.
  const smf::Event note = smf::channelEvent(0x60, 0x90, 0x3C, 0);
  EXPECT_EQ(result.value().tracks[0].events.back(), note);
  const auto written = smf::write(result.value());
  ASSERT_TRUE(written);
  EXPECT_EQ(written.value(),
            oneTrackFile(bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x05, 0x01, 'a', 0x60, 0x90, 0x3C, 0x00})));
}

struct MalformedCase {
  const char* name;
  std::string input;
  const char* error;  // part of the message
};

class SmfReadMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(SmfReadMalformed, GivesAnError) {
  const auto result = smf::read(GetParam().input);
  // Has to stop the test here, since error() below is for a failed result.
  ASSERT_FALSE(result);
  EXPECT_THAT(result.error(), testing::HasSubstr(GetParam().error));
}

std::string headerWith(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
  return smf_test::header(format, tracks, division);
}

// Positions count from the start of the file. The header chunk takes 8 + 6 = 14 bytes and the
// track's id and length 8 more, so a track body starts at byte 22. In StatusInsideMessage the
// delta is at 22, the status at 23, the first data byte at 24 and the stray 0x90 at 25.
// ChunkPastTheEnd promises 9 bytes and has 4. Format3 and DivisionZero announce no tracks, so
// their header fields alone must cause the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmfReadMalformed,
    testing::Values(
        MalformedCase{"Empty", "", "no MThd header"},
        MalformedCase{"RiffFile", smf_test::chunk("RIFF", "RMIDdata"), "no MThd header"},
        MalformedCase{"HeaderCut", "MThd" + bytes({0, 0, 0, 6, 0, 1}), "ends inside the MThd header at byte 8"},
        MalformedCase{"HeaderLengthCut", "MThd" + bytes({0, 0}), "ends inside the header"},
        MalformedCase{"HeaderTooShort", smf_test::chunk("MThd", bytes({0, 0, 0, 1})), "shorter than six bytes"},
        MalformedCase{"Format3", headerWith(3, 0, 96), "format 3"},
        MalformedCase{"SmpteDivision", headerWith(1, 1, 0xE728) + smf_test::chunk("MTrk", endOfTrack),
                      "SMPTE time division is not supported"},
        MalformedCase{"DivisionZero", headerWith(1, 0, 0), "division is 0"},
        MalformedCase{"MissingTrack", headerWith(1, 2, 96) + smf_test::chunk("MTrk", endOfTrack), "after 1 of 2 tracks"},
        MalformedCase{"ChunkHeaderCut", headerWith(0, 1, 96) + "MTr", "ends inside a chunk header"},
        MalformedCase{"ChunkPastTheEnd", headerWith(0, 1, 96) + "MTrk" + bytes({0, 0, 0, 9}) + endOfTrack,
                      "chunk at byte 14 runs past the end"},
        MalformedCase{"RunningStatusFirst", oneTrackFile(bytes({0x00, 0x3C, 0x64})),
                      "running status with no status before it at byte 23"},
        MalformedCase{"DeltaOfFiveBytes", oneTrackFile(bytes({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64})),
                      "delta time longer than four bytes at byte 22"},
        MalformedCase{"DeltaCut", oneTrackFile(bytes({0x00, 0x90, 0x3C, 0x64, 0x81})), "ends inside a delta time"},
        MalformedCase{"EventMissing", oneTrackFile(bytes({0x00, 0x90, 0x3C, 0x64, 0x00})), "ends inside an event"},
        MalformedCase{"NoteCut", oneTrackFile(bytes({0x00, 0x90, 0x3C})), "ends inside a channel message"},
        MalformedCase{"StatusInsideMessage", oneTrackFile(bytes({0x00, 0x90, 0x3C, 0x90, 0x3C, 0x64})),
                      "status byte 0x90 inside a channel message at byte 25"},
        MalformedCase{"MetaTypeCut", oneTrackFile(bytes({0x00, 0xFF})), "ends inside a meta event"},
        MalformedCase{"MetaLengthCut", oneTrackFile(bytes({0x00, 0xFF, 0x01})), "ends inside a meta event length"},
        MalformedCase{"MetaPastTheTrack", oneTrackFile(bytes({0x00, 0xFF, 0x01, 0x09, 'a'}) + endOfTrack),
                      "ends inside a meta event"},
        MalformedCase{"MetaLengthOfFiveBytes", oneTrackFile(bytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})),
                      "meta event length longer than four bytes"},
        MalformedCase{"SysExPastTheTrack", oneTrackFile(bytes({0x00, 0xF0, 0x09, 0x41, 0xF7})),
                      "ends inside a system-exclusive event"},
        MalformedCase{"SysExLengthCut", oneTrackFile(bytes({0x00, 0xF7, 0x80})), "ends inside a system-exclusive length"},
        MalformedCase{"RealTimeStatus", oneTrackFile(bytes({0x00, 0xF8}) + endOfTrack), "status 0xF8 not allowed"},
        MalformedCase{"SystemCommonStatus", oneTrackFile(bytes({0x00, 0xF1, 0x00}) + endOfTrack),
                      "status 0xF1 not allowed"}),
    smf_test::caseName<MalformedCase>);

// A truncated file never reads: the chunk lengths no longer fit.
TEST(SmfRead, EveryTruncationOfARealFileGivesAnError) {
  QFile in(testing_support::testDataFile("test.mid"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const std::string whole = in.readAll().toStdString();
  // Shows that the whole file reads, so a failure below comes from the cut. The test needs a file
  // that ends with its last announced track: with trailing bytes, a cut among them would still
  // leave a readable song.
  ASSERT_TRUE(smf::read(whole));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // The view avoids a copy of the file for every length; whole must outlive the call.
    const auto result = smf::read(std::string_view(whole).substr(0, length));
    EXPECT_FALSE(result) << "cut at " << length;
    EXPECT_FALSE(result.error().empty());
  }
}

// Sparse files: their size costs no disk space, and reading them whole would cost the memory.
TEST(SmfRead, FilesAreRefusedByTheirHeaderAndSizeBeforeTheyAreRead) {
  QTemporaryDir folder;
  // Writes the head and then stretches the file to size, which must not be below the head's length
  // or resize would cut it. The file is closed when the lambda returns, before readFile opens it.
  const auto sparse = [&](const char* name, const std::string& head, qint64 size) {
    QFile out(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(head.data(), static_cast<qint64>(head.size())) > 0 &&
                out.resize(size));
    return out.fileName().toStdString();
  };
  const std::string song = oneTrackFile(endOfTrack);
  // The first file is 1 GiB, also over the limit, yet the expected error is about its header: the
  // header is looked at before the size. The second is 64 MiB plus one byte, 67108864 + 1 =
  // 67108865.
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {sparse("not_midi.mid", "RIFF", qint64{1} << 30), "not_midi.mid: not a MIDI file: no MThd header"},
      {sparse("huge.mid", song, (qint64{64} << 20) + 1), "huge.mid: the file is 67108865 bytes, more than any MIDI file holds"},
  };
  for (const auto& [path, error] : cases) {
    const auto result = smf::readFile(path);
    ASSERT_FALSE(result) << path;
    EXPECT_THAT(result.error(), testing::HasSubstr(error));
    EXPECT_FALSE(result.failure().unreadable) << "read, but no MIDI file";
  }
  // Exactly 64 MiB is still accepted. The song takes 14 + 8 + 4 = 26 bytes, so 67108838 bytes must
  // come back as trailing data.
  const auto largest = smf::readFile(sparse("largest.mid", song, qint64{64} << 20));
  ASSERT_TRUE(largest) << largest.error();
  EXPECT_EQ(largest.value().trailing.size(), (std::size_t{64} << 20) - song.size());
}

TEST(SmfRead, FileThatCannotBeReadNamesThePath) {
  // One path does not exist and the other is a folder. Both must set unreadable, which stays false
  // for a file that opens but holds no song.
  for (const std::string path : {"/nonexistent/folder/song.mid", "/tmp"}) {
    const auto result = smf::readFile(path);
    ASSERT_FALSE(result) << path;
    EXPECT_THAT(result.error(), testing::HasSubstr(path + ": "));
    EXPECT_TRUE(result.failure().unreadable);
  }
}

}  // namespace
