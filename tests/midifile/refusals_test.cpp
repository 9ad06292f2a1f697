// Invalid edits are refused with an error the caller can test, and leave the document as it was.

#include "platform/midifile/midifile.h"
#include "tests/midifile/song_fixture.h"
#include "tests/smf/test_names.h"

#include <gtest/gtest.h>
#include <limits>

namespace midifile_test {
namespace {

using MidifileLib::ErrorCode;
using MidifileLib::Midifile;

void expectError(const Midifile& midifile, ErrorCode code) {
  EXPECT_EQ(midifile.lastError().code, code) << describeError(midifile);
  EXPECT_FALSE(midifile.lastError().description.isEmpty());
}

// --- A refused field value or selection blocks the edit until the next selection ---

struct RefusedChange {
  const char* name;
  std::function<bool(Midifile&)> change;  // run with the song's first note selected
  ErrorCode error;
};

void PrintTo(const RefusedChange& refused, std::ostream* out) { *out << refused.name; }

class MidifileRefusedChange : public testing::TestWithParam<RefusedChange> {};

TEST_P(MidifileRefusedChange, IsReportedAndNoEditFollowsUntilTheNextSelection) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(selects(midifile, song::NoteOn));
  EXPECT_FALSE(GetParam().change(midifile));
  expectError(midifile, GetParam().error);

  EXPECT_TRUE(midifile.setEventData2(50)) << describeError(midifile);
  EXPECT_FALSE(midifile.UpdateEvent());
  EXPECT_FALSE(midifile.InsertEvent());
  opened.expectUnchanged();

  ASSERT_TRUE(selects(midifile, song::NoteOn));
  EXPECT_TRUE(midifile.setEventData2(50) && midifile.UpdateEvent()) << describeError(midifile);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MidifileRefusedChange,
    testing::Values(
        RefusedChange{"DataByteAsStatus", [](Midifile& m) { return m.setEventStatus(0x7F); }, ErrorCode::InvalidValue},
        RefusedChange{"SystemCommonStatus", [](Midifile& m) { return m.setEventStatus(0xF2); },
                      ErrorCode::InvalidValue},
        RefusedChange{"RealTimeStatus", [](Midifile& m) { return m.setEventStatus(0xF8); }, ErrorCode::InvalidValue},
        RefusedChange{"StatusAboveAByte", [](Midifile& m) { return m.setEventStatus(0x190); }, ErrorCode::InvalidValue},
        RefusedChange{"NegativeStatus", [](Midifile& m) { return m.setEventStatus(-1); }, ErrorCode::InvalidValue},
        RefusedChange{"Data1Above127", [](Midifile& m) { return m.setEventData1(128); }, ErrorCode::InvalidValue},
        RefusedChange{"Data2Above127", [](Midifile& m) { return m.setEventData2(200); }, ErrorCode::InvalidValue},
        RefusedChange{"NegativeData", [](Midifile& m) { return m.setEventData1(-1); }, ErrorCode::InvalidValue},
        RefusedChange{"NegativeTime", [](Midifile& m) { return m.setEventTime(-1); }, ErrorCode::InvalidValue},
        RefusedChange{"TimeAboveLimit", [](Midifile& m) { return m.setEventTime(0x10000000); },
                      ErrorCode::InvalidValue},
        RefusedChange{"TempoZero", [](Midifile& m) { return m.setEventTempo(0); }, ErrorCode::InvalidValue},
        RefusedChange{"TempoRoundingToZero", [](Midifile& m) { return m.setEventTempo(0.5); }, ErrorCode::InvalidValue},
        RefusedChange{"TempoRoundingAbove24Bits", [](Midifile& m) { return m.setEventTempo(16777215.5); },
                      ErrorCode::InvalidValue},
        RefusedChange{"TempoNotANumber",
                      [](Midifile& m) { return m.setEventTempo(std::numeric_limits<double>::quiet_NaN()); },
                      ErrorCode::InvalidValue},
        RefusedChange{"TextOutsideWindows1252", [](Midifile& m) { return m.setEventText(QStringLiteral("日本")); },
                      ErrorCode::InvalidValue},
        RefusedChange{"BufferOutsideWindows1252", [](Midifile& m) { return m.setEventBuffer(QStringLiteral("→")); },
                      ErrorCode::InvalidValue},
        RefusedChange{"TrackZero", [](Midifile& m) { return m.setCurrentTrack(0); }, ErrorCode::TrackOutOfRange},
        RefusedChange{"TrackPastTheLast", [](Midifile& m) { return m.setCurrentTrack(4); }, ErrorCode::TrackOutOfRange},
        RefusedChange{"NegativeEvent", [](Midifile& m) { return m.setCurrentEvent(-1); }, ErrorCode::EventOutOfRange},
        RefusedChange{"EventPastTheLast", [](Midifile& m) { return m.setCurrentEvent(m.EventCount() + 1); },
                      ErrorCode::EventOutOfRange}),
    smf_test::caseName<RefusedChange>);

// --- An update or insertion whose event cannot stand there ---

struct RefusedCommand {
  const char* name;
  std::function<bool(Midifile&)> prepare;  // selections and field changes, all accepted
  std::function<bool(Midifile&)> command;
  ErrorCode error;
};

void PrintTo(const RefusedCommand& refused, std::ostream* out) { *out << refused.name; }

class MidifileRefusedCommand : public testing::TestWithParam<RefusedCommand> {};

TEST_P(MidifileRefusedCommand, IsReportedAndChangesNothing) {
  OpenedSong opened;
  ASSERT_TRUE(GetParam().prepare(opened.midifile)) << describeError(opened.midifile);
  EXPECT_FALSE(GetParam().command(opened.midifile));
  expectError(opened.midifile, GetParam().error);
  opened.expectUnchanged();
}

bool update(Midifile& m) { return m.UpdateEvent(); }
bool insert(Midifile& m) { return m.InsertEvent(); }

bool selectsNoteAsEndOfTrack(Midifile& m) {
  return selects(m, song::NoteOn) && m.setEventStatus(255) && m.setEventData1(0x2F);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MidifileRefusedCommand,
    testing::Values(
        RefusedCommand{"ProgramChangeWithSecondDataByte",
                       [](Midifile& m) { return selects(m, song::NoteOn) && m.setEventStatus(0xC2); }, update,
                       ErrorCode::InvalidEvent},
        RefusedCommand{"EndOfTrackInsideATrack", selectsNoteAsEndOfTrack, update, ErrorCode::InvalidEvent},
        RefusedCommand{"EndOfTrackInsertedInsideATrack", selectsNoteAsEndOfTrack, insert, ErrorCode::InvalidEvent},
        RefusedCommand{"EventAfterTheEndOfTrack",
                       [](Midifile& m) { return selects(m, song::ConductorEnd) && m.setEventData1(1); }, insert,
                       ErrorCode::InvalidEvent},
        RefusedCommand{"EndOfTrackTurnedIntoText",
                       [](Midifile& m) { return selects(m, song::ConductorEnd) && m.setEventData1(1); }, update,
                       ErrorCode::InvalidEvent},
        RefusedCommand{"InsertionOfUnsetFields", [](Midifile& m) { return m.setCurrentTrack(2); }, insert,
                       ErrorCode::InvalidEvent},
        RefusedCommand{"UpdateWithNoEventSelected", [](Midifile& m) { return m.setCurrentTrack(2); }, update,
                       ErrorCode::NothingSelected}),
    smf_test::caseName<RefusedCommand>);

// --- Without a document ---

struct NeedsDocument {
  const char* name;
  std::function<bool(Midifile&)> member;
};

void PrintTo(const NeedsDocument& needs, std::ostream* out) { *out << needs.name; }

class MidifileWithoutDocument : public testing::TestWithParam<NeedsDocument> {};

TEST_P(MidifileWithoutDocument, RefusesBeforeOpeningAndAfterClosing) {
  Midifile neverOpened;
  neverOpened.setFileName(QStringLiteral("/tmp/never-written.mid"));
  EXPECT_FALSE(GetParam().member(neverOpened));
  expectError(neverOpened, ErrorCode::NoDocument);

  OpenedSong opened;
  opened.midifile.CloseFile();
  EXPECT_FALSE(GetParam().member(opened.midifile));
  expectError(opened.midifile, ErrorCode::NoDocument);
}

INSTANTIATE_TEST_SUITE_P(
    Members, MidifileWithoutDocument,
    testing::Values(NeedsDocument{"CurrentTrack", [](Midifile& m) { return m.setCurrentTrack(1); }},
                    NeedsDocument{"CurrentEvent", [](Midifile& m) { return m.setCurrentEvent(0); }},
                    NeedsDocument{"EventStatus", [](Midifile& m) { return m.setEventStatus(0x90); }},
                    NeedsDocument{"EventData1", [](Midifile& m) { return m.setEventData1(1); }},
                    NeedsDocument{"EventData2", [](Midifile& m) { return m.setEventData2(1); }},
                    NeedsDocument{"EventTime", [](Midifile& m) { return m.setEventTime(0); }},
                    NeedsDocument{"EventText", [](Midifile& m) { return m.setEventText(QStringLiteral("a")); }},
                    NeedsDocument{"EventTempo", [](Midifile& m) { return m.setEventTempo(500000); }},
                    NeedsDocument{"EventBuffer", [](Midifile& m) { return m.setEventBuffer(QStringLiteral("a")); }},
                    NeedsDocument{"UpdateEvent", update}, NeedsDocument{"InsertEvent", insert},
                    NeedsDocument{"SaveFile", [](Midifile& m) { return m.SaveFile(); }},
                    NeedsDocument{"SaveFileAs", [](Midifile& m) { return m.SaveFileAs(); }}),
    smf_test::caseName<NeedsDocument>);

}  // namespace
}  // namespace midifile_test
