#include "platform/forms/atomic_file.h"
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"
#include "tests/smf/mido_reader.h"
#include "tests/smf/raw_smf.h"
#include "tests/smf/test_names.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using smf_test::bytes;
using smf_test::oneTrackFile;

std::string fileBytes(const QString& path) {
  QFile in(path);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  return in.readAll().toStdString();
}

class SmfRealFileRoundTrip : public testing::TestWithParam<const char*> {};

// Read, write to a new file and compare: the same bytes, and mido reads the same messages.
TEST_P(SmfRealFileRoundTrip, WritesBackTheSameFile) {
  const QString original = testing_support::testDataFile(GetParam());
  const auto file = smf::readFile(original.toStdString());
  ASSERT_TRUE(file) << file.error();
  const auto written = smf::write(file.value());
  ASSERT_TRUE(written) << written.error();
  QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("copy.mid"));
  ASSERT_EQ(forms::writeFileAtomically(copy, QByteArrayView(written.value())), QString());

  EXPECT_TRUE(fileBytes(copy) == fileBytes(original));
  const std::vector<std::string> originalMessages = smf_test::midoMessages(original);
  EXPECT_GT(originalMessages.size(), 20u);
  EXPECT_EQ(smf_test::midoMessages(copy), originalMessages);
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, SmfRealFileRoundTrip,
                         testing::Values("test.mid", "twinkle.kar", "Schubert_Standchen.mid", "lindaamiga.mid",
                                         "mozart_konigdernacht.mid"),
                         smf_test::fileStem);

// The edits the editor makes (transposing notes, a new tempo, an inserted lyric) reach the file.
TEST(SmfWrite, EditedDocumentReadsBackAsEdited) {
  auto file = smf::readFile(testing_support::testDataFile("test.mid").toStdString());
  ASSERT_TRUE(file) << file.error();
  smf::File edited = file.value();
  std::vector<smf::Event>& events = edited.tracks[0].events;
  for (smf::Event& event : events) {
    if (event.isChannel() && (event.status & 0xE0) == 0x80) event.data1 += 2;
  }
  events[1] = smf::tempoEvent(0, smf::MaxTempo);
  events.insert(events.begin() + 6, smf::metaEvent(30, smf::meta::Lyric, bytes({'D', 0xF2})));
  events[7].delta -= 30;

  const auto written = smf::write(edited);
  ASSERT_TRUE(written) << written.error();
  const auto reread = smf::read(written.value());
  ASSERT_TRUE(reread) << reread.error();
  EXPECT_EQ(reread.value(), edited);
  EXPECT_EQ(smf::tempoOf(reread.value().tracks[0].events[1]), smf::MaxTempo);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("edited.mid"));
  ASSERT_EQ(forms::writeFileAtomically(path, QByteArrayView(written.value())), QString());
  EXPECT_THAT(smf_test::midoMessages(path),
              testing::IsSupersetOf({"MetaMessage('lyrics', text='Dò', time=30)",
                                     "Message('note_off', channel=0, note=62, velocity=0, time=30)",
                                     "Message('note_on', channel=0, note=74, velocity=120, time=0)"}));
}

// A status byte is left out only right after a channel event of the same status: never after a
// meta or system-exclusive event, nor when an edit changed the status before it.
TEST(SmfWrite, RunningStatusOnlyWhereValid) {
  const auto running = [](smf::Event event) {
    event.runningStatus = true;
    return event;
  };
  smf::File file;
  file.format = 0;
  file.division = 96;
  file.tracks.push_back({{smf::channelEvent(0, 0x90, 60, 100), running(smf::channelEvent(0, 0x90, 62, 100)),
                          running(smf::channelEvent(0, 0x80, 60, 0)), smf::metaEvent(0, smf::meta::Text, "x"),
                          running(smf::channelEvent(0, 0x80, 62, 0)), smf::sysExEvent(0, 0xF7, bytes({0xFA})),
                          running(smf::channelEvent(0, 0x80, 64, 0)), smf::endOfTrackEvent(0)}});
  const auto written = smf::write(file);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(written.value(),
            oneTrackFile(bytes({0x00, 0x90, 60, 100, 0x00, 62, 100, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x01, 0x01, 'x', 0x00,
                                0x80, 62, 0, 0x00, 0xF7, 0x01, 0xFA, 0x00, 0x80, 64, 0, 0x00, 0xFF, 0x2F, 0x00})));
  EXPECT_EQ(smf::read(written.value()).value(), file);
}

TEST(SmfWrite, LargestDeltaAndTempo) {
  smf::File file;
  file.tracks.push_back({{smf::tempoEvent(smf::MaxVariableLength, 1), smf::endOfTrackEvent(0)}});
  const auto written = smf::write(file);
  ASSERT_TRUE(written) << written.error();
  EXPECT_THAT(written.value(), testing::HasSubstr(bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01})));
  const auto reread = smf::read(written.value());
  ASSERT_TRUE(reread) << reread.error();
  EXPECT_EQ(reread.value(), file);
}

struct UnwritableEvent {
  const char* name;
  smf::Event event;
  const char* error;
};

class SmfWriteRefuses : public testing::TestWithParam<UnwritableEvent> {};

TEST_P(SmfWriteRefuses, EventThatAFileCannotHold) {
  smf::File file;
  file.tracks.resize(2);
  file.tracks[1].events = {smf::channelEvent(0, 0x90, 60, 100), GetParam().event};
  const auto written = smf::write(file);
  ASSERT_FALSE(written);
  EXPECT_THAT(written.error(), testing::HasSubstr(std::string("track 2, event 2: ") + GetParam().error));
}

smf::Event withData2(smf::Event event, std::uint8_t data2) {
  event.data2 = data2;
  return event;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmfWriteRefuses,
    testing::Values(
        UnwritableEvent{"DeltaTooLong", smf::channelEvent(0x10000000, 0x80, 60, 0), "delta time 268435456 is above"},
        UnwritableEvent{"DataByteAbove7F", smf::channelEvent(0, 0x90, 0x80, 1), "data byte 0x80 is above 0x7F"},
        UnwritableEvent{"SecondDataByteAbove7F", smf::channelEvent(0, 0xB0, 7, 0xFF), "data byte 0xFF is above 0x7F"},
        UnwritableEvent{"ProgramChangeWithSecondByte", smf::channelEvent(0, 0xC3, 5, 1),
                        "status 0xC3 has no second data byte"},
        UnwritableEvent{"DataByteAsStatus", smf::channelEvent(0, 0x40, 1, 1), "status 0x40 cannot stand in a MIDI file"},
        UnwritableEvent{"RealTimeStatus", smf::channelEvent(0, 0xF8, 0, 0), "status 0xF8 cannot stand in a MIDI file"},
        UnwritableEvent{"MetaWithSecondByte", withData2(smf::metaEvent(0, 1, "a"), 3), "status 0xFF has no second data"},
        UnwritableEvent{"SysExWithTypeByte", smf::channelEvent(0, 0xF0, 1, 0), "a system-exclusive event has no type byte"}),
    smf_test::caseName<UnwritableEvent>);

TEST(SmfWrite, RefusesHeadersThatAFileCannotHold) {
  for (const auto& [format, division] : {std::pair<int, int>{3, 96}, {1, 0}, {1, 0xE728}}) {
    smf::File file;
    file.format = static_cast<std::uint16_t>(format);
    file.division = static_cast<std::uint16_t>(division);
    EXPECT_FALSE(smf::write(file)) << format << " " << division;
  }
}

TEST(SmfWrite, ChunksAfterTheLastTrackFollowIt) {
  smf::File file;
  file.tracks.resize(1);
  file.foreignChunks.push_back({5, {'A', 'B', 'C', 'D'}, "zz"});
  const auto written = smf::write(file);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(written.value(), smf_test::header(1, 1, 480) + smf_test::chunk("MTrk", "") + smf_test::chunk("ABCD", "zz"));
}

}  // namespace
