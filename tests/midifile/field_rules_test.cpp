// How the fields show the selected event, and which fields an update or an insertion takes.

#include "platform/forms/codepage.h"
#include "platform/smf/writer.h"
#include "platform/midifile/midifile.h"
#include "tests/midifile/event_edit_case.h"
#include "tests/midifile/song_fixture.h"
#include "tests/smf/test_names.h"

#include <QFile>
#include <gtest/gtest.h>

namespace midifile_test {
namespace {

using MidifileLib::Midifile;

// --- Reading ---

struct ShownEvent {
  const char* name;
  Place place;
  int status;
  int data1;
  int data2;
  int time;
  const char* textUtf8;
  double tempo;
  std::string buffer;  // raw bytes
  int timeSigNumerator;
  int timeSigDenominatorPower;
};

void PrintTo(const ShownEvent& shown, std::ostream* out) { *out << shown.name; }

class MidifileShownEvent : public testing::TestWithParam<ShownEvent> {};

TEST_P(MidifileShownEvent, FieldsShowTheSelectedEvent) {
  const ShownEvent& shown = GetParam();
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(selects(midifile, shown.place));
  EXPECT_EQ(midifile.CurrentTrack(), shown.place.track);
  EXPECT_EQ(midifile.CurrentEvent(), shown.place.event);
  EXPECT_EQ(midifile.EventStatus(), shown.status);
  EXPECT_EQ(midifile.EventData1(), shown.data1);
  EXPECT_EQ(midifile.EventData2(), shown.data2);
  EXPECT_EQ(midifile.EventTime(), shown.time);
  EXPECT_EQ(midifile.EventText(), QString::fromUtf8(shown.textUtf8));
  EXPECT_EQ(midifile.EventTempo(), shown.tempo);
  EXPECT_EQ(forms::toAnsi(midifile.EventBuffer()), shown.buffer);
  EXPECT_EQ(midifile.TimeSigNumerator(), shown.timeSigNumerator);
  EXPECT_EQ(midifile.TimeSigDenominatorPower(), shown.timeSigDenominatorPower);
}

INSTANTIATE_TEST_SUITE_P(
    EventKinds, MidifileShownEvent,
    testing::Values(
        ShownEvent{"Text", song::TitleText, 255, 1, 0, 0, "Canzone già nota", 0, "Canzone gi\xE0 nota", 0, 0},
        ShownEvent{"Tempo", song::FirstTempo, 255, 81, 0, 0, "", 500000, "\x07\xA1\x20", 0, 0},
        ShownEvent{"TimeSignature", song::TimeSignature, 255, 88, 0, 0, "", 0, "\x06\x03\x18\x08", 6, 3},
        ShownEvent{"SystemExclusive", song::GmOn, 0xF0, 0, 0, 0, "", 0, "\x7E\x7F\x09\x01\xF7", 0, 0},
        ShownEvent{"LaterTempo", song::SecondTempo, 255, 81, 0, 960, "", 400000, "\x06\x1A\x80", 0, 0},
        ShownEvent{"Windows1252Lyric", song::Lyric, 255, 5, 0, 0, "Perché €", 0, "Perch\xE9 \x80", 0, 0},
        ShownEvent{"EndOfTrack", song::ConductorEnd, 255, 0x2F, 0, 0, "", 0, "", 0, 0},
        ShownEvent{"ControllerUnderRunningStatus", song::Pan, 0xB2, 10, 64, 0, "", 0, "\x0A\x40", 0, 0},
        ShownEvent{"NoteOnUnderRunningStatus", song::ChordNoteOn, 0x92, 64, 90, 0, "", 0, "\x40\x5A", 0, 0},
        ShownEvent{"OneDataByteMessage", song::Pressure, 0xD2, 48, 0, 120, "", 0, "\x30", 0, 0},
        ShownEvent{"OneDataByteUnderRunningStatus", song::RunningPressure, 0xD2, 32, 0, 0, "", 0, "\x20", 0, 0},
        ShownEvent{"EscapedSystemExclusive", song::EscapedSysEx, 0xF7, 0, 0, 0, "", 0, "\x01\x02", 0, 0},
        ShownEvent{"DrumNoteOff", song::DrumNoteOff, 0x99, 36, 0, 240, "", 0, std::string("\x24\x00", 2), 0, 0}),
    smf_test::caseName<ShownEvent>);

TEST(MidifileSelection, OpeningSelectsTrackOneAndNoEvent) {
  OpenedSong opened;
  const Midifile& midifile = opened.midifile;
  EXPECT_EQ(midifile.TrackCount(), 3);
  EXPECT_EQ(midifile.CurrentTrack(), 1);
  EXPECT_EQ(midifile.EventCount(), song::ConductorEnd.event);
  EXPECT_EQ(midifile.CurrentEvent(), 0);
  EXPECT_EQ(midifile.EventStatus(), 0);
  EXPECT_EQ(midifile.EventBuffer(), QString());
}

// --- Updating one event ---

INSTANTIATE_TEST_SUITE_P(
    UpdateRules, MidifileEventEdit,
    testing::Values(
        EventEditCase{"TextSetSinceSelectionWinsOverBuffer",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventBuffer(QStringLiteral("B")) &&
                               m.setEventText(QStringLiteral("T")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, smf::meta::Text, "T")},
        EventEditCase{"BufferWhenTextNotSet",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventBuffer(QStringLiteral("B")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, smf::meta::Text, "B")},
        EventEditCase{"FieldsSetBeforeSelectionAreForgotten",
                      [](Midifile& m) {
                        return selects(m, song::Lyric) && m.setEventText(QStringLiteral("old")) &&
                               m.setEventData1(3) && m.setCurrentEvent(song::TitleText.event) &&
                               m.setEventBuffer(QStringLiteral("B")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, smf::meta::Text, "B")},
        EventEditCase{"UpdateStartsAFreshEdit",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventText(QStringLiteral("one")) &&
                               m.UpdateEvent() && m.setEventBuffer(QStringLiteral("two")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, smf::meta::Text, "two")},
        EventEditCase{"EveryMetaTypeUpTo15TakesText",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventData1(15) &&
                               m.setEventText(QStringLiteral("Basso")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, 15, "Basso")},
        EventEditCase{"OtherMetaTypesTakeTheBuffer",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventData1(0x7F) &&
                               m.setEventText(QStringLiteral("ignored")) && m.UpdateEvent();
                      },
                      song::TitleText, smf::metaEvent(0, 0x7F, "Canzone gi\xE0 nota")},
        EventEditCase{"TempoSetSinceSelectionWinsOverBuffer",
                      [](Midifile& m) {
                        return selects(m, song::FirstTempo) && m.setEventBuffer(forms::fromAnsi("\x01\x02\x03")) &&
                               m.setEventTempo(300000) && m.UpdateEvent();
                      },
                      song::FirstTempo, smf::tempoEvent(0, 300000)},
        EventEditCase{"TempoFromBufferWhenTempoNotSet",
                      [](Midifile& m) {
                        return selects(m, song::FirstTempo) && m.setEventBuffer(forms::fromAnsi("\x03\x0D\x40")) &&
                               m.setEventText(QStringLiteral("ignored")) && m.UpdateEvent();
                      },
                      song::FirstTempo, smf::tempoEvent(0, 200000)},
        EventEditCase{"TempoHalfRoundsDownToEven",
                      [](Midifile& m) {
                        return selects(m, song::FirstTempo) && m.setEventTempo(400000.5) && m.UpdateEvent();
                      },
                      song::FirstTempo, smf::tempoEvent(0, 400000)},
        EventEditCase{"TempoHalfRoundsUpToEven",
                      [](Midifile& m) {
                        return selects(m, song::FirstTempo) && m.setEventTempo(400001.5) && m.UpdateEvent();
                      },
                      song::FirstTempo, smf::tempoEvent(0, 400002)},
        EventEditCase{"LargestTempoAndDelta",
                      [](Midifile& m) {
                        return selects(m, song::FirstTempo) && m.setEventTempo(16777215) &&
                               m.setEventTime(0x0FFFFFFF) && m.UpdateEvent();
                      },
                      song::FirstTempo, smf::tempoEvent(0x0FFFFFFF, smf::MaxTempo)},
        EventEditCase{"ChannelMessageIgnoresBufferTextAndTempo",
                      [](Midifile& m) {
                        return selects(m, song::NoteOn) && m.setEventBuffer(QStringLiteral("zz")) &&
                               m.setEventText(QStringLiteral("t")) && m.setEventTempo(1000) && m.UpdateEvent();
                      },
                      song::NoteOn, smf::channelEvent(0, 0x92, 60, 100)},
        EventEditCase{"NoteBecomesTextEvent",
                      [](Midifile& m) {
                        return selects(m, song::NoteOn) && m.setEventStatus(255) && m.setEventData1(1) &&
                               m.setEventText(QStringLiteral("x")) && m.UpdateEvent();
                      },
                      song::NoteOn, smf::metaEvent(0, smf::meta::Text, "x")},
        EventEditCase{"TextEventBecomesNote",
                      [](Midifile& m) {
                        return selects(m, song::TitleText) && m.setEventStatus(0x91) && m.setEventData1(60) &&
                               m.setEventData2(1) && m.UpdateEvent();
                      },
                      song::TitleText, smf::channelEvent(0, 0x91, 60, 1)},
        EventEditCase{"SystemExclusiveTakesBuffer",
                      [](Midifile& m) {
                        return selects(m, song::GmOn) && m.setEventBuffer(forms::fromAnsi("\x41\x10\xF7")) &&
                               m.setEventText(QStringLiteral("ignored")) && m.UpdateEvent();
                      },
                      song::GmOn, smf::sysExEvent(0, smf::SysExStatus, "\x41\x10\xF7")},
        EventEditCase{"LyricTakesWindows1252Text",
                      [](Midifile& m) {
                        return selects(m, song::Lyric) && m.setEventText(QStringLiteral("Così €")) &&
                               m.UpdateEvent();
                      },
                      song::Lyric, smf::metaEvent(0, smf::meta::Lyric, "Cos\xEC \x80")}),
    smf_test::caseName<EventEditCase>);

TEST(MidifileUpdate, KeepsTheEventSelectedAndShowsItAsWritten) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(selects(midifile, song::TitleText));
  ASSERT_TRUE(midifile.setEventData1(5) && midifile.setEventText(QStringLiteral("Là")) && midifile.UpdateEvent())
      << describeError(midifile);
  EXPECT_EQ(midifile.CurrentEvent(), song::TitleText.event);
  EXPECT_EQ(midifile.EventData1(), 5);
  EXPECT_EQ(midifile.EventText(), QStringLiteral("Là"));
  EXPECT_EQ(midifile.EventBuffer(), QStringLiteral("Là"));
  EXPECT_EQ(midifile.EventCount(), song::ConductorEnd.event);
}

// A UTF-8 lyric reads as its words and an edit writes UTF-8 back, so one song never holds two
// encodings; a Windows-1252 event keeps refusing what its code page cannot hold.
TEST(MidifileSongText, AUtf8LyricReadsAsItsWordsAndIsWrittenBackInUtf8) {
  OpenedSong opened;
  const smf::Event utf8Lyric = smf::metaEvent(0, smf::meta::Lyric, "Perch\xC3\xA9 \xE2\x82\xAC");
  const QString path = opened.beside(QStringLiteral("utf8.mid"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  const std::string bytes = smf::write(songWith(song::Lyric, utf8Lyric)).value();
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  out.close();
  Midifile utf8Song;
  ASSERT_TRUE(opens(utf8Song, path));
  ASSERT_TRUE(selects(utf8Song, song::Lyric));
  EXPECT_EQ(utf8Song.EventText(), QStringLiteral("Perché €"));
  ASSERT_TRUE(utf8Song.setEventText(QStringLiteral("Così ñ ψ")) && utf8Song.UpdateEvent()) << describeError(utf8Song);
  ASSERT_TRUE(utf8Song.SaveFile()) << describeError(utf8Song);
  EXPECT_EQ(readBack(path).tracks[0].events[static_cast<std::size_t>(song::Lyric.event - 1)].bytes,
            "Cos\xC3\xAC \xC3\xB1 \xCF\x88");

  ASSERT_TRUE(selects(opened.midifile, song::Lyric));
  EXPECT_FALSE(opened.midifile.setEventText(QStringLiteral("ψ"))) << "Windows-1252 has no psi";
}

// --- Inserting ---

smf::File songWithInserted(Place before, const smf::Event& event) {
  smf::File file = generatedSong().file();
  std::vector<smf::Event>& events = file.tracks[static_cast<std::size_t>(before.track - 1)].events;
  events.insert(events.begin() + (before.event - 1), event);
  return file;
}

TEST(MidifileInsert, PlacesTheEventAfterTheCurrentOneAndSelectsIt) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(selects(midifile, song::ChordNoteOn));
  ASSERT_TRUE(midifile.setEventData1(67) && midifile.setEventData2(50) && midifile.InsertEvent())
      << describeError(midifile);
  EXPECT_EQ(midifile.CurrentEvent(), song::ChordNoteOn.event + 1);
  EXPECT_EQ(midifile.EventData1(), 67);
  EXPECT_EQ(midifile.EventCount(), song::BassEnd.event + 1);
  ASSERT_TRUE(midifile.SaveFile()) << describeError(midifile);
  EXPECT_EQ(eventLines(readBack(opened.path())),
            eventLines(songWithInserted(song::Pressure, smf::channelEvent(0, 0x92, 67, 50))));
}

TEST(MidifileInsert, EventZeroInsertsAtTheStartOfTheTrack) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(midifile.setCurrentTrack(2) && midifile.setEventStatus(255) && midifile.setEventData1(3) &&
              midifile.setEventText(QStringLiteral("Basso")) && midifile.InsertEvent())
      << describeError(midifile);
  EXPECT_EQ(midifile.CurrentEvent(), 1);
  ASSERT_TRUE(midifile.SaveFile()) << describeError(midifile);
  EXPECT_EQ(eventLines(readBack(opened.path())),
            eventLines(songWithInserted(song::Program, smf::metaEvent(0, 3, "Basso"))));
}

}  // namespace
}  // namespace midifile_test
