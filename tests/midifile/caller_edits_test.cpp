// The editor's windows use the document in fixed sequences of selections, field changes and
// commands: the event editor, the written transposition and tempo, the karaoke conversion and the
// channel mixer. Each sequence must change exactly the events it means to.

#include "platform/forms/codepage.h"
#include "platform/midifile/midifile.h"
#include "platform/smf/writer.h"
#include "tests/midifile/event_edit_case.h"
#include "tests/midifile/song_fixture.h"
#include "tests/smf/mido_reader.h"
#include "tests/smf/test_names.h"
#include "tests/support/test_paths.h"

#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

namespace midifile_test {
namespace {

using MidifileLib::Midifile;

// --- One event rewritten ---

// The six boxes of the event editor, written in its order before UpdateEvent.
struct EditorBoxes {
  // For a meta event the status is 255 and data 1 holds its type, such as 1 for text, 5 for lyric
  // or 81 for tempo. The cases fill the members by position, so their order matters.
  int status = 0;
  int data1 = 0;
  int data2 = 0;
  int time = 0;
  QString buffer;
  QString text;
};

// Stops at the first setter that refuses its value, so UpdateEvent runs only when all six fields
// were taken. The order is part of what is tested: buffer and text come last, after the status and
// data 1 that give the event its kind.
bool modify(Midifile& midifile, const EditorBoxes& boxes) {
  return midifile.setEventStatus(boxes.status) && midifile.setEventData1(boxes.data1) &&
         midifile.setEventData2(boxes.data2) && midifile.setEventTime(boxes.time) &&
         midifile.setEventBuffer(boxes.buffer) && midifile.setEventText(boxes.text) && midifile.UpdateEvent();
}

// Status, data 2, time, buffer and text set back to the values they show.
bool keepStatus(Midifile& midifile) { return midifile.setEventStatus(midifile.EventStatus()); }
// Each value is read from the document just before it is set again, so an event must be selected
// first. Text is left to keepText, because some sequences never touch it.
bool keepData2TimeBuffer(Midifile& midifile) {
  return midifile.setEventData2(midifile.EventData2()) && midifile.setEventTime(midifile.EventTime()) &&
         midifile.setEventBuffer(midifile.EventBuffer());
}
bool keepText(Midifile& midifile) { return midifile.setEventText(midifile.EventText()); }

// Compares all the events of the edited song with those of a song built with the expected event in
// that place, so a change to a neighbouring event fails the case too.
TEST_P(MidifileEventEdit, ChangesOnlyItsEvent) {
  EXPECT_EQ(eventLines(editedSong(GetParam().edit)), eventLines(songWith(GetParam().place, GetParam().expected)));
}

// The integer division gives 60000000 / 400000 = 150 beats per minute; five more make 155, and
// 60000000 / 155 = 387096.77 is cut to 387096 microseconds per quarter note, the value the
// WrittenTempo case expects.
const double kTempoFiveBeatsFaster = std::trunc(60000000.0 / (60000000 / 400000 + 5));

// Each case gives a name, the edit to run, the place of the event it aims at, and the event that
// must stand there afterwards. An edit returns false as soon as one of its steps is refused.
INSTANTIATE_TEST_SUITE_P(
    CallerSequences, MidifileEventEdit,
    testing::Values(
        EventEditCase{"EventEditorRewritesNote",
                     [](Midifile& m) {
                       // EventBuffer and EventText are read only after selects has succeeded, so
                       // they belong to the note being edited and not to the event selected before
                       // it.
                       return selects(m, song::NoteOn) && modify(m, {0x92, 62, 80, 10, m.EventBuffer(), m.EventText()});
                     },
                     song::NoteOn, smf::channelEvent(10, 0x92, 62, 80)},
        EventEditCase{"EventEditorRewritesText",
                     [](Midifile& m) {
                       // The letter è must reach the file as the single byte 0xE8, not as the two
                       // bytes of UTF-8.
                       return selects(m, song::TitleText) &&
                              modify(m, {255, 1, 0, 0, m.EventBuffer(), QStringLiteral("Nuovo testo è")});
                     },
                     song::TitleText, smf::metaEvent(0, smf::meta::Text, "Nuovo testo \xE8")},
        EventEditCase{"EventEditorTurnsTextIntoLyric",
                     [](Midifile& m) {
                       // Only the type changes, from 1 to 5. The text goes through EventText and
                       // back, and its byte 0xE0 must survive the trip.
                       return selects(m, song::TitleText) && modify(m, {255, 5, 0, 0, m.EventBuffer(), m.EventText()});
                     },
                     song::TitleText, smf::metaEvent(0, smf::meta::Lyric, "Canzone gi\xE0 nota")},
        EventEditCase{"EventEditorRewritesTempoThroughBuffer",
                     [](Midifile& m) {
                       // The tempo is given as its three big-endian bytes: 0x061A80 = 6 * 65536 +
                       // 26 * 256 + 128 = 400000 microseconds per quarter note.
                       return selects(m, song::FirstTempo) &&
                              modify(m, {255, 81, 0, 0, forms::fromAnsi("\x06\x1A\x80"), m.EventText()});
                     },
                     song::FirstTempo, smf::tempoEvent(0, 400000)},
        EventEditCase{"EventEditorTurnsNoteIntoProgramChange",
                     [](Midifile& m) {
                       // A program change has a single data byte, so the expected event holds only
                       // the 5 and the 0 in the data 2 box leaves no trace.
                       return selects(m, song::NoteOn) && modify(m, {0xC2, 5, 0, 0, m.EventBuffer(), m.EventText()});
                     },
                     song::NoteOn, smf::channelEvent(0, 0xC2, 5)},
        EventEditCase{"MessageAndData1Only",
                     [](Midifile& m) {
                       // Fields that are not set keep the selected event's values: the velocity of
                       // 100 and the time of 0 are still there in the expected event.
                       return selects(m, song::NoteOn) && m.setEventStatus(0x82) && m.setEventData1(61) &&
                              m.UpdateEvent();
                     },
                     song::NoteOn, smf::channelEvent(0, 0x82, 61, 100)},
        EventEditCase{"TranspositionOfOneNote",
                     [](Midifile& m) {
                       // Selecting the same event twice must do no harm. The note goes from 60 to
                       // 62, while its velocity and time stay.
                       return selects(m, song::NoteOn) && m.setCurrentEvent(song::NoteOn.event) && keepStatus(m) &&
                              m.setEventData1(m.EventData1() + 2) && keepData2TimeBuffer(m) && m.UpdateEvent();
                     },
                     song::NoteOn, smf::channelEvent(0, 0x92, 62, 100)},
        EventEditCase{"WrittenTempo",
                     [](Midifile& m) {
                       // The tempo is set last, after the old buffer and text were put back; the
                       // new tempo must win over those old values.
                       return selects(m, song::SecondTempo) && keepStatus(m) && m.setEventData1(m.EventData1()) &&
                              keepData2TimeBuffer(m) && keepText(m) && m.setEventTempo(kTempoFiveBeatsFaster) &&
                              m.UpdateEvent();
                     },
                     song::SecondTempo, smf::tempoEvent(960, 387096)},
        EventEditCase{"KaraokeFixedTextLyric",
                     [](Midifile& m) {
                       // The buffer is set to the string "0" before the text, and the lyric must
                       // still hold exactly the text.
                       return selects(m, song::TitleText) && keepStatus(m) && m.setEventData1(5) &&
                              m.setEventTime(0) && m.setEventBuffer(QStringLiteral("0")) &&
                              m.setEventText(QStringLiteral("Karaoke by example.org")) && m.UpdateEvent();
                     },
                     song::TitleText, smf::metaEvent(0, smf::meta::Lyric, "Karaoke by example.org")},
        EventEditCase{"MixerWritesVolume",
                     [](Midifile& m) {
                       // The status is set before the event is selected, unlike in the event
                       // editor's cases. The volume event must still be the one rewritten, with
                       // its time unchanged.
                       return m.setCurrentTrack(song::Volume.track) && m.setEventStatus(0xB2) &&
                              m.setCurrentEvent(song::Volume.event) && m.setEventData1(7) && m.setEventData2(55) &&
                              m.UpdateEvent();
                     },
                     song::Volume, smf::channelEvent(0, 0xB2, 7, 55)},
        EventEditCase{"MixerWritesInstrument",
                     [](Midifile& m) {
                       return m.setCurrentTrack(song::Program.track) && m.setEventStatus(0xC2) &&
                              m.setCurrentEvent(song::Program.event) && m.setEventData1(41) &&
                              keepData2TimeBuffer(m) && keepText(m) && m.UpdateEvent();
                     },
                     song::Program, smf::channelEvent(0, 0xC2, 41)}),
    smf_test::caseName<EventEditCase>);

// --- Reading at opening ---

struct ChannelLocator {
  // Tracks and events are numbered from 1, so a locator left at zeros means that nothing was found
  // for the channel.
  int track = 0;
  int event = 0;
  int status = 0;
  // The program number for a program change, the controller's value for a volume.
  int value = 0;

  friend bool operator==(const ChannelLocator&, const ChannelLocator&) = default;
};

// Opening reads the tempo map and the time signature of track 1 and where each channel's
// program and volume stand, all through the fields of the selected event.
TEST(MidifileOpeningScans, FindTempoMapTimeSignatureAndChannelEvents) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  EXPECT_EQ(midifile.Division(), 480);
  // The loop below selects no track itself, so it relies on track 1 being current after opening.
  ASSERT_EQ(midifile.CurrentTrack(), 1);

  std::vector<std::pair<int, double>> tempoMap;
  int numerator = 0;
  int denominatorPower = 0;
  for (int event = 1; event <= midifile.EventCount(); ++event) {
    ASSERT_TRUE(midifile.setCurrentEvent(event)) << describeError(midifile);
    // Data 1 is a meta type only under status 255; in a note, 81 or 88 would be a key number.
    if (midifile.EventStatus() != 255) continue;
    if (midifile.EventData1() == 81) tempoMap.emplace_back(event, midifile.EventTempo());
    if (midifile.EventData1() == 88) {
      numerator = midifile.TimeSigNumerator();
      denominatorPower = midifile.TimeSigDenominatorPower();
    }
  }
  // Pairs of event number and microseconds per quarter note: 120 beats per minute at event 2, 150
  // at event 5.
  EXPECT_EQ(tempoMap, (std::vector<std::pair<int, double>>{{2, 500000.0}, {5, 400000.0}}));
  EXPECT_EQ(numerator, 6);
  // The denominator is stored as a power of two: 2 to the 3rd is 8, so the signature is 6/8.
  EXPECT_EQ(denominatorPower, 3);

  std::array<ChannelLocator, 16> programs{};
  std::array<ChannelLocator, 16> volumes{};
  for (int track = 1; track <= midifile.TrackCount(); ++track) {
    ASSERT_TRUE(midifile.setCurrentTrack(track)) << describeError(midifile);
    for (int event = 1; event <= midifile.EventCount(); ++event) {
      ASSERT_TRUE(midifile.setCurrentEvent(event)) << describeError(midifile);
      const int status = midifile.EventStatus();
      // The low four bits of the status are the channel, so 0xC2 fills entry 2. A later program
      // change on the same channel replaces an earlier one.
      if ((status & 0xF0) == 0xC0) programs[status & 0x0F] = {track, event, status, midifile.EventData1()};
      // Controller 7 is the channel volume; other controllers share the 0xB0 status and are passed
      // over.
      if ((status & 0xF0) == 0xB0 && midifile.EventData1() == 7) {
        volumes[status & 0x0F] = {track, event, status, midifile.EventData2()};
      }
    }
  }
  EXPECT_EQ(programs[2], (ChannelLocator{2, 1, 0xC2, 40}));
  EXPECT_EQ(volumes[2], (ChannelLocator{2, 2, 0xB2, 100}));
  EXPECT_EQ(programs[9], ChannelLocator{});
}

// --- Whole-document sequences ---

class MidifileRealSongEdit : public testing::Test {
 protected:
  // Works on a copy in the temporary folder, because saved() writes over the file it opened. The
  // events are read before any edit, to build the expected song from.
  void open(const char* sharedFile) {
    path_ = testing_support::copyTestData(QString::fromUtf8(sharedFile), folder_.path());
    original_ = readBack(path_);
    ASSERT_TRUE(opens(midifile_, path_));
  }

  // Reads the song back from disk, so the tests compare what was written and not what the document
  // holds in memory.
  smf::File saved() {
    EXPECT_TRUE(midifile_.SaveFile()) << describeError(midifile_);
    return readBack(path_);
  }

  // Declared before midifile_, so it is destroyed after it: the folder is removed once the
  // document is gone.
  QTemporaryDir folder_;
  QString path_;
  smf::File original_;
  Midifile midifile_;
};

// Takes note-offs (0x80 to 0x8F) as well as note-ons, since a note whose two ends moved
// differently would never be released. Channel 9, counted from 0, is the drum channel: 0x92
// passes, 0x99 does not.
bool isTransposable(int status) { return status >= 0x80 && status <= 0x9F && (status & 0x0F) != 9; }

// Every note of every track but the drum channel's moves by the amount; a note the amount would
// carry out of 0..127 is refused and keeps its number.
TEST_F(MidifileRealSongEdit, WrittenTranspositionMovesEveryNoteButTheDrums) {
  open("lindaamiga.mid");
  constexpr int amount = 2;
  for (int track = 1; track <= midifile_.TrackCount(); ++track) {
    ASSERT_TRUE(midifile_.setCurrentTrack(track));
    for (int cursor = 1; cursor <= midifile_.EventCount(); ++cursor) {
      ASSERT_TRUE(midifile_.setCurrentEvent(cursor));
      if (!isTransposable(midifile_.EventStatus())) continue;
      // Worked out before the edit, because UpdateEvent changes data 1. Note 125 moves to 127 and
      // fits; 126 would become 128 and must be refused. The amount is positive, so the lower limit
      // needs no check.
      const bool fits = midifile_.EventData1() + amount <= 127;
      // A refused note number ends the chain before UpdateEvent, so the event in the song stays as
      // it was.
      const bool transposed = midifile_.setCurrentEvent(cursor) && keepStatus(midifile_) &&
                              midifile_.setEventData1(midifile_.EventData1() + amount) &&
                              keepData2TimeBuffer(midifile_) && midifile_.UpdateEvent();
      EXPECT_EQ(transposed, fits) << describeError(midifile_);
    }
  }
  smf::File expected = original_;
  int notes = 0;
  for (smf::Track& track : expected.tracks) {
    for (smf::Event& event : track.events) {
      if (!isTransposable(event.status) || event.data1 + amount > 127) continue;
      event.data1 = static_cast<std::uint8_t>(event.data1 + amount);
      ++notes;
    }
  }
  // Guards against a pass on a song with hardly a note to move.
  EXPECT_GT(notes, 100);
  EXPECT_EQ(eventLines(saved()), eventLines(expected));
}

// Each tempo event of track 1 gets the tempo of its beats per minute plus the offset.
TEST_F(MidifileRealSongEdit, WrittenTempoRewritesEveryTempoOfTrackOne) {
  open("Schubert_Standchen.mid");
  constexpr int offset = 5;
  // Beats per minute are cut to a whole number before the offset is added, and the result is cut
  // again: 500000 gives 120, then 125, then 480000.
  const auto fasterTempo = [](double tempo) {
    return std::trunc(60000000.0 / (std::trunc(60000000.0 / tempo) + offset));
  };
  ASSERT_TRUE(midifile_.setCurrentTrack(1));
  for (int event = 1; event <= midifile_.EventCount(); ++event) {
    ASSERT_TRUE(midifile_.setCurrentEvent(event));
    if (midifile_.EventStatus() != 255 || midifile_.EventData1() != 81) continue;
    // EventTempo is read after the other fields were set back to their own values, so it must
    // still give the old tempo at that point.
    ASSERT_TRUE(keepStatus(midifile_) && midifile_.setEventData1(81) && keepData2TimeBuffer(midifile_) &&
                keepText(midifile_) && midifile_.setEventTempo(fasterTempo(midifile_.EventTempo())) &&
                midifile_.UpdateEvent())
        << describeError(midifile_);
  }
  smf::File expected = original_;
  int tempos = 0;
  // Index 0 here is the document's track 1. The other tracks keep their original events in the
  // expected song, tempos included.
  for (smf::Event& event : expected.tracks[0].events) {
    if (const auto tempo = smf::tempoOf(event)) {
      event = smf::tempoEvent(event.delta, static_cast<std::uint32_t>(fasterTempo(*tempo)));
      ++tempos;
    }
  }
  EXPECT_GT(tempos, 50);
  EXPECT_EQ(eventLines(saved()), eventLines(expected));
}

// --- Karaoke conversion ---

const QString kFixedText = QStringLiteral("Karaoke by example.org");

bool writeFixedTextLyric(Midifile& m) {
  return keepStatus(m) && m.setEventData1(5) && m.setEventTime(0) && m.setEventBuffer(QStringLiteral("0")) &&
         m.setEventText(kFixedText) && m.UpdateEvent();
}

// The selected text becomes a lyric; a leading "\" or "/" becomes a carriage-return lyric
// inserted before it, except right after the fixed-text lyric.
bool writeLyric(Midifile& m, bool& afterFixedText) {
  // Taken as a copy, because the marker is cut from it before it is set again.
  QString text = m.EventText();
  // The match is case-sensitive: "(c) 2001" stays a text, while "(C) 2001" becomes a lyric.
  // Returning here leaves afterFixedText set for the next text.
  if (text.contains(QStringLiteral("(c)"))) return true;
  bool lineBreak = text.startsWith(u'\\') || text.startsWith(u'/');
  if (lineBreak) text.remove(0, 1);
  if (!(keepStatus(m) && m.setEventData1(5) && m.setEventTime(m.EventTime()) &&
        m.setEventBuffer(m.EventBuffer()) && m.setEventText(text) && m.UpdateEvent())) {
    return false;
  }
  // Reads and clears the flag in one step, so only the first text converted after the fixed lyric
  // loses its line break, whether or not it had one.
  if (std::exchange(afterFixedText, false)) lineBreak = false;
  if (!lineBreak) return true;
  // InsertEvent places the new event behind the selected one, so the event before the lyric is
  // selected first. With time 0 the break sounds together with that earlier event, and the lyric
  // keeps its own delta. The first event of a track never gets here, as its break is dropped by
  // the flag.
  return m.setCurrentEvent(m.CurrentEvent() - 1) && m.setEventStatus(255) && m.setEventData1(5) &&
         m.setEventData2(0) && m.setEventTime(0) && m.setEventText(QStringLiteral("\r")) && m.InsertEvent();
}

// The walk over the track that is current after opening, events moved on by inserted line
// breaks included.
bool rewriteTextsAsLyrics(Midifile& m) {
  bool fixedTextDone = false;
  bool afterFixedText = false;
  bool lyricsStarted = false;
  // The count is read again on each pass because insertions raise it. An inserted break takes the
  // cursor's place and pushes the lyric to the next number, where the walk meets it again and
  // skips it as type 5.
  for (int cursor = 1; cursor <= m.EventCount(); ++cursor) {
    if (!m.setCurrentEvent(cursor)) return false;
    // Copied before the fixed text may overwrite the event, so the test for a leading backslash
    // below still sees the original words.
    const QString text = m.EventText();
    if (m.EventStatus() != 255 || m.EventData1() != 1 || text.isEmpty()) continue;
    if (!fixedTextDone) {
      if (!writeFixedTextLyric(m)) return false;
      fixedTextDone = afterFixedText = true;
    }
    // Only a backslash starts the lyrics; a "/" does not. Texts before it, such as a title, stay
    // texts, apart from the first one, which the fixed lyric replaces.
    lyricsStarted = lyricsStarted || text.startsWith(u'\\');
    if (lyricsStarted && !writeLyric(m, afterFixedText)) return false;
  }
  return true;
}

TEST(MidifileKaraokeConversion, TextsBecomeLyricsWithLineBreaksInserted) {
  testing_support::MidiFixture converted(96, 0);
  converted.track()
      .text("Song")
      .at(10).text("Title")
      .at(100).noteOn(0, 60, 90)
      .text("\\Hel")
      .at(200).noteOff(0, 60)
      .text("lo ")
      .at(300).text("(c) 2001")
      .at(400).text("/world")
      .at(500).text("(C) 2001");
  QTemporaryDir folder;
  const QString path = converted.save(folder.filePath(QStringLiteral("filemidi.mid")));
  Midifile midifile;
  ASSERT_TRUE(opens(midifile, path));
  ASSERT_TRUE(rewriteTextsAsLyrics(midifile)) << describeError(midifile);
  ASSERT_TRUE(midifile.SaveFile()) << describeError(midifile);

  // "Song" gives way to the fixed lyric and "Title" stays. "\Hel" loses its backslash but gets no
  // break, being the first after the fixed lyric; "/world" gets one at time 300, where the event
  // before it stands.
  testing_support::MidiFixture expected(96, 0);
  expected.track()
      .lyric(kFixedText.toStdString())
      .at(10).text("Title")
      .at(100).noteOn(0, 60, 90)
      .lyric("Hel")
      .at(200).noteOff(0, 60)
      .lyric("lo ")
      .at(300).text("(c) 2001")
      .lyric("\r")
      .at(400).lyric("world")
      .at(500).lyric("(C) 2001");
  EXPECT_EQ(eventLines(readBack(path)), eventLines(expected.file()));
  // A second reading of the saved file, through mido. Its times are deltas: "world" at 400 follows
  // the break at 300, hence 100.
  EXPECT_THAT(smf_test::midoMessages(path),
              testing::IsSupersetOf({"MetaMessage('lyrics', text='Hel', time=0)",
                                     "MetaMessage('lyrics', text='\\r', time=0)",
                                     "MetaMessage('lyrics', text='world', time=100)"}));
}

}  // namespace
}  // namespace midifile_test
