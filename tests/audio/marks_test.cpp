// Lyric and text marks of real karaoke songs, against what mido reads from the same files.

#include "tests/audio/engine_fixture.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_paths.h"

namespace audio_test {
namespace {

// One form for both sides of the comparison, with the time as a byte position in the decoded
// 16-bit stereo stream.
struct Mark {
  DWORD type;
  DWORD byte;
  QByteArray text;
};

// mido's lyric and text events in time order: type, the byte position of their time (first
// whole frame at or after it), and their bytes.
std::vector<Mark> midoMarks(const QString& path) {
  // The text travels as hex so that spaces and line breaks in a lyric cannot split a line wrongly.
  // Encoding to Latin-1 undoes mido's own decoding and gives back the file's bytes. The small
  // subtraction stops rounding noise from pushing an exact frame up by one: 1.0 second is frame
  // 44100, byte 176400.
  const QByteArray out = testing_support::runPython(
      QStringLiteral("import math, mido, sys\n"
                     "t = 0.0\n"
                     "for m in mido.MidiFile(sys.argv[1]):\n"
                     "    t += m.time\n"
                     "    if m.type in ('lyrics', 'text'):\n"
                     "        frame = max(0, math.ceil(t * 44100 - 1e-6))\n"
                     "        print(2 if m.type == 'lyrics' else 3, frame * 4, m.text.encode('latin-1').hex())\n"),
      {path});
  std::vector<Mark> marks;
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    // The empty piece after the last line break has one field and is passed over here.
    if (fields.size() != 3) continue;
    marks.push_back({fields[0].toUInt(), fields[1].toUInt(), QByteArray::fromHex(fields[2])});
  }
  return marks;
}

std::vector<Mark> streamMarks(HSTREAM stream, DWORD type) {
  std::vector<Mark> marks;
  BASS_MIDI_MARK mark{};
  // Indexes count within one type from 0, and the first refused index ends the list.
  for (DWORD index = 0; BASS_MIDI_StreamGetMark(stream, type, index, &mark); ++index) {
    // The text is copied at once, because the same mark structure is filled again on the next
    // round.
    marks.push_back({type, mark.pos, QByteArray(mark.text)});
  }
  return marks;
}

class Marks : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(Marks, MatchMidosTextAndLyricEventsInOrderAndTime) {
  const QString path = testing_support::testDataFile(QString::fromLatin1(GetParam()));
  const HSTREAM stream = openDecoding(path);
  for (const DWORD type : {DWORD{BASS_MIDI_MARK_LYRIC}, DWORD{BASS_MIDI_MARK_TEXT}}) {
    std::vector<Mark> expected = midoMarks(path);
    std::erase_if(expected, [&](const Mark& mark) { return mark.type != type; });
    const std::vector<Mark> marks = streamMarks(stream, type);
    // Stops the test on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(marks.size(), expected.size()) << "type " << type;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].text, expected[i].text) << "mark " << i;
      // mido adds up rounded seconds; a frame either way is the same moment.
      EXPECT_NEAR(marks[i].byte, expected[i].byte, 4.0) << "mark " << i << " " << marks[i].text.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RealSongs, Marks, testing::Values("twinkle.kar", "lindaamiga.mid"));

class MarkLookup : public EngineTest {};

// Both tracks hold one lyric and one text. The lyric at tick 480 is in the second track and the
// one at 960 in the first, so index 1 is "lo" only if marks are ordered by time and not by track.
TEST_F(MarkLookup, MarksAreCountedPerTypeAcrossTracks) {
  testing_support::MidiFixture song(480);
  song.track().at(0).text("title").at(960).lyric("lo");
  song.track().at(480).lyric("Hel").at(960).text("\xE8 late");
  const HSTREAM stream = openDecoding(song);
  BASS_MIDI_MARK mark{};
  ASSERT_TRUE(BASS_MIDI_StreamGetMark(stream, BASS_MIDI_MARK_LYRIC, 1, &mark));
  EXPECT_STREQ(mark.text, "lo");
  // Tick 960 is two quarter notes, one second at 120 bpm: 44100 frames of 4 bytes.
  EXPECT_EQ(mark.pos, 176400U);
  EXPECT_EQ(mark.track, 0U);
  ASSERT_TRUE(BASS_MIDI_StreamGetMark(stream, BASS_MIDI_MARK_TEXT, 1, &mark));
  EXPECT_STREQ(mark.text, "\xE8 late") << "raw Windows-1252 bytes";
  EXPECT_EQ(mark.track, 1U);
  // There are two lyrics in the song, so index 2 is the first one past the end.
  EXPECT_FALSE(BASS_MIDI_StreamGetMark(stream, BASS_MIDI_MARK_LYRIC, 2, &mark));
  EXPECT_FALSE(BASS_MIDI_StreamGetMark(stream, 7, 0, &mark));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

}  // namespace
}  // namespace audio_test
