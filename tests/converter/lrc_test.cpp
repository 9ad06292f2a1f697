// Lyrics extraction: how marks become LRC lines, and the files the window writes from a song's
// own lyric marks (the conversion run's "SYNCRO.LRC" and the LRC creator's file).

#include "converter/lrc_extraction.h"
#include "platform/forms/codepage.h"
#include "tests/converter/window_fixture.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSlider>

#include <vector>

namespace {

using sondrel::LyricMark;
using testing_support::MidiFixture;

QString lrcOf(const std::vector<LyricMark>& marks) { return sondrel::lrcFromMarks(marks); }

struct AssemblyCase {
  const char* what;
  std::vector<LyricMark> marks;
  const char* lrc;
};

class LineAssembly : public testing::TestWithParam<AssemblyCase> {};

TEST_P(LineAssembly, WritesTheLinesOfTheMarks) {
  EXPECT_EQ(lrcOf(GetParam().marks), QString::fromLatin1(GetParam().lrc)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Marks, LineAssembly,
    testing::Values(
        AssemblyCase{"a line takes the time of its second mark, moved 1 s earlier",
                     {{"/Twin", 4}, {"kle ", 5}, {"star", 6}, {"/How ", 9}, {"I", 10}},
                     "[00:04]TWINKLE STAR\r\n[00:09]HOW I\r\n"},
        AssemblyCase{"from the second minute on, 0 to 2 s past a minute move back 3 s",
                     {{"/One", 119}, {"two", 120}, {"/Three", 121}, {"four", 181}},
                     "[01:57]ONETWO\r\n[02:58]THREEFOUR\r\n"},
        AssemblyCase{"text before the first line break is the first line, at 0, its first character kept",
                     {{"Intro", 7}, {" text", 8}, {"/Line", 9}, {"one", 11}},
                     "[00:00]INTRO TEXT\r\n[00:10]LINEONE\r\n"},
        AssemblyCase{"karaoke header texts add nothing but still count as a line's mark",
                     {{"@TTitle", 0}, {"\\First", 4}, {"@Ksome header", 6}, {"word", 8}},
                     "[00:05]FIRSTWORD\r\n"},
        AssemblyCase{"a line of one mark keeps the time of the line before it",
                     {{"/A", 4}, {"b", 5}, {"/Alone", 30}, {"/C", 40}, {"d", 41}},
                     "[00:04]AB\r\n[00:04]ALONE\r\n[00:40]CD\r\n"},
        AssemblyCase{"a break character alone is written as the tag alone",
                     {{"/", 4}, {"/X", 6}, {"y", 7}},
                     "[00:00]\r\n[00:06]XY\r\n"},
        AssemblyCase{"an empty mark is passed over, the rest of the song is kept",
                     {{"/A", 4}, {"", 5}, {"b", 6}, {"/C", 8}, {"d", 9}},
                     "[00:05]AB\r\n[00:08]CD\r\n"},
        AssemblyCase{"a text ending in a bar starts the line at once, without doubling it",
                     {{"Title|", 3}, {"more", 4}, {"/Next", 9}, {"line", 10}},
                     "[00:03]TITLE|MORE\r\n[00:09]NEXTLINE\r\n"},
        AssemblyCase{"a line break inside a mark starts a line with its own tag",
                     {{"/One ", 4}, {"two\r\n three", 6}, {"four", 8}, {"/Five", 10}, {"six", 12}},
                     "[00:05]ONE TWO\r\n[00:07] THREEFOUR\r\n[00:11]FIVESIX\r\n"},
        AssemblyCase{"CR, LF and CR LF each break a line, a break ending a mark starts the next mark's line, "
                     "breaks in a row or before a line mark count once",
                     {{"A\r", 4}, {"b", 5}, {"c\n", 7}, {"\r\nd", 8}, {"e\r\n", 10}, {"\r", 11}, {"/F", 12}, {"g", 13}},
                     "[00:00]A\r\n[00:06]BC\r\n[00:09]DE\r\n[00:12]FG\r\n"},
        AssemblyCase{"no marks, no lines", {}, ""}));

TEST(LineAssemblyCase, UpperCaseFollowsTheFullCaseMappingWithinTheCodePage) {
  // "é" and "œ" have Windows-1252 capitals, "ß" becomes "SS"; the capital of "µ" is not in the
  // code page and it stays as it is.
  const QString text = forms::fromAnsi("/caf\xE9 \x9C\xDF\xB5");
  const std::string lrc = forms::toAnsi(lrcOf({{text, 3}, {QStringLiteral("!"), 4}}));
  EXPECT_EQ(lrc, "[00:03]CAF\xC9 \x8CSS\xB5!\r\n");
}

TEST(LineAssemblyCase, EveryMarkOfALongSongIsUsed) {
  std::vector<LyricMark> marks;
  for (int line = 0; line < 600; ++line) {
    marks.push_back({QStringLiteral("/L%1").arg(line), 10 * line});
    marks.push_back({QStringLiteral("x"), 10 * line + 5});
  }
  const QStringList lines = lrcOf(marks).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 600);
  EXPECT_EQ(lines.last(), QStringLiteral("[99:54]L599X")) << "line 599 at 5995 s";
}

// A few seconds of notes with the lyrics one per beat.
MidiFixture lyricsSong(std::initializer_list<const char*> lyrics) {
  MidiFixture song = window_testing::notesSong(5);
  song.track();
  std::uint64_t tick = 0;
  for (const char* lyric : lyrics) song.at(tick += 480).lyric(lyric);
  return song;
}

class LyricsExtraction : public window_testing::SongWindowTest {
 protected:
  static QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// A song with four tempos (one beat lasting 0.5, 2, 0.125 and 16 s) and a time base of 96 ticks
// per quarter note: each line's time follows the tempo in force where its marks stand.
MidiFixture songWithTempoChanges() {
  MidiFixture song(96);
  song.track().tempo(500000).at(384).tempo(2000000).at(672).tempo(125000).at(960).tempo(16000000);
  song.at(1700).noteOn(0, 60, 90).noteOff(0, 60);
  song.track();
  song.at(192).lyric("/First ").at(288).lyric("line");              // 1 s, 1.5 s
  song.at(480).lyric("/Second ").at(576).lyric("caf\xE9");         // 4 s, 6 s
  song.at(600).lyric("");                                           // passed over
  song.at(768).lyric("/Third ").at(864).lyric("line");              // 8.125 s, 8.25 s
  song.at(1056).lyric("/Fourth ").at(1152).lyric("@header").at(1200).lyric("line");  // 24.5, 40.5, 48.5 s
  song.at(1248).lyric("/Fifth ").at(1344).lyric("line");            // 56.5 s, 72.5 s
  song.at(1440).lyric("/Sixth ").at(1632).lyric("line");            // 88.5 s, 120.5 s
  return song;
}

TEST_F(LyricsExtraction, TheConversionRunsExtractionTimesEachLineByItsPlaceInTheSong) {
  openSong(saveSong(songWithTempoChanges()));
  ASSERT_TRUE(form().CmdLyric_Click());
  EXPECT_EQ(fileBytes(folder_.file(QStringLiteral("SYNCRO.LRC"))),
            QByteArray("[00:01]FIRST LINE\r\n"
                       "[00:05]SECOND CAF\xC9\r\n"
                       "[00:07]THIRD LINE\r\n"
                       "[00:39]FOURTH LINE\r\n"
                       "[01:11]FIFTH LINE\r\n"
                       "[01:57]SIXTH LINE\r\n"));
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(LyricsExtraction, TheConversionRunsLinesFollowTheTempoOfTheRenderTheLrcCreatorsDoNot) {
  // 96 ticks per half-second beat; each line's second mark stands a quarter second past a second.
  MidiFixture song(96);
  song.track().tempo(500000).at(7800).noteOn(0, 60, 90).noteOff(0, 60);
  song.track().at(48).lyric("/One ").at(624).lyric("a");         // 0.25 s, 3.25 s
  song.at(768).lyric("/Two ").at(6000).lyric("b");               // 4 s, 31.25 s
  song.at(6144).lyric("/Three ").at(7728).lyric("c");            // 32 s, 40.25 s
  openSong(saveSong(song));
  form().sldTempo->setSliderPosition(20);  // half speed: the render lasts twice as long
  form().sldTempo_Scroll();
  ASSERT_TRUE(form().CmdLyric_Click());
  EXPECT_EQ(fileBytes(folder_.file(QStringLiteral("SYNCRO.LRC"))),
            QByteArray("[00:05]ONE A\r\n[00:59]TWO B\r\n[01:19]THREE C\r\n"));

  const QString target = folder_.file(QStringLiteral("song.lrc"));
  dialogs_->answerFile(target).answerMessage();
  form().Lrc_batch();
  EXPECT_EQ(fileBytes(target), QByteArray("[00:02]ONE A\r\n[00:30]TWO B\r\n[00:39]THREE C\r\n"))
      << "nothing is rendered with it";
}

struct SongTextCase {
  const char* what;
  const char* lyric;  // the bytes of the song's first lyric event
  const char* line;   // the bytes of its LRC line, without the tag
};

class SongTexts : public LyricsExtraction, public testing::WithParamInterface<SongTextCase> {};

TEST_P(SongTexts, AreDecodedUpperCasedAndWrittenInWindows1252) {
  openSong(saveSong(lyricsSong({GetParam().lyric, "!", "!", "!", "!", "!"})));
  ASSERT_TRUE(form().CmdLyric_Click());
  const QByteArray lrc = fileBytes(folder_.file(QStringLiteral("SYNCRO.LRC")));
  EXPECT_TRUE(lrc.endsWith(QByteArray("]") + GetParam().line + "!!!!!\r\n")) << GetParam().what << ": " << lrc.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SongTexts,
    testing::Values(SongTextCase{"UTF-8 accents", "/fac\xC3\xA9ndome r\xC3\xADo", "FAC\xC9NDOME R\xCDO"},
                    SongTextCase{"UTF-8 umlaut and sharp s", "/Fl\xC3\xBCs \xC3\x9F" "en", "FL\xDCS SSEN"},
                    SongTextCase{"UTF-8 outside the code page", "/\xC5\x91r \xC2\xB5", "?R \xB5"},
                    SongTextCase{"Windows-1252 accents", "/caf\xE9 \x9C", "CAF\xC9 \x8C"},
                    SongTextCase{"invalid UTF-8 reads as Windows-1252", "/caf\xC3", "CAF\xC3"},
                    SongTextCase{"pure ASCII", "/plain", "PLAIN"}));

TEST_F(LyricsExtraction, TheGermanWordsOfARealSongAreUpperCasedWhole) {
  openSong(testing_support::copyTestData(QStringLiteral("Schubert_Standchen.mid"), folder_.path()));
  ASSERT_TRUE(form().CmdLyric_Click());
  const QString lrc = forms::fromAnsi(fileBytes(folder_.file(QStringLiteral("SYNCRO.LRC"))).toStdString());
  for (const QString& word : {QStringLiteral("FL\u00DCS"), QStringLiteral("F\u00DCRCH"), QStringLiteral("SSEN")}) {
    EXPECT_TRUE(lrc.contains(word)) << word.toStdString();
  }
  EXPECT_FALSE(lrc.contains(u'\u00C3')) << "no UTF-8 bytes read one by one";
}

TEST_F(LyricsExtraction, TheLrcCreatorWritesTheChosenFileAndClosesTheSong) {
  const QString song = testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path());
  openSong(song);
  const QString target = folder_.file(QStringLiteral("twinkle.lrc"));
  dialogs_->answerFile(target).answerMessage();
  form().Mmp3->trigger();

  ASSERT_EQ(dialogs_->fileRequests().size(), 2U);
  const forms::FileDialogRequest& request = dialogs_->fileRequests()[1];
  EXPECT_EQ(request.title, QStringLiteral("Save Lrc File"));
  EXPECT_EQ(request.filter, QStringLiteral("File Syncro (Lrc File (*.lrc)|*.lrc"));
  EXPECT_EQ(request.kind, forms::FileDialogRequest::Kind::Save);
  EXPECT_EQ(fileBytes(target), QByteArray("[00:02]TWINKLE, TWINKLE LITTLE STAR; \r\n"
                                          "[00:05]HOW I WONDER WHAT YOU ARE. \r\n"
                                          "[00:09]UP ABOVE THE WORLD SO HIGH, \r\n"
                                          "[00:12]LIKE A DIAMOND IN THE SKY! \r\n"
                                          "[00:16]TWINKLE, TWINKLE LITTLE STAR, \r\n"
                                          "[00:20]HOW I WONDER WHAT YOU ARE./ \r\n"
                                          "[00:24]WHEN THE BLAZING SUN IS GONE, \r\n"
                                          "[00:28]WHEN HE NOTHING SHINES UPON. \r\n"
                                          "[00:32]THEN YOU SHOW YOUR LITTLE LIGHT, \r\n"
                                          "[00:35]TWINKLE, TWINKLE, ALL THE NIGHT. \r\n"
                                          "[00:39]TWINKLE, TWINKLE LITTLE STAR, \r\n"
                                          "[00:43]HOW I WONDER WHAT YOU ARE./ \r\n"));
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Done! LRC Creator"));
  EXPECT_EQ(dialogs_->messages()[0].style, 32);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Fast Brevanto Professional"));
  EXPECT_EQ(form().cmdOpenFP->text(), QStringLiteral("Open Midifile"));
  EXPECT_FALSE(form().CmdPlay->isEnabled());
  EXPECT_TRUE(form().MidiPath.isEmpty()) << "the song is closed";
}

TEST_F(LyricsExtraction, ASongWithTooFewMarksGivesAnEmptyFile) {
  openSong(saveSong(lyricsSong({"/a", "b", "c", "d", "e"})));
  ASSERT_TRUE(form().CmdLyric_Click());
  QFile lrc(folder_.file(QStringLiteral("SYNCRO.LRC")));
  EXPECT_TRUE(lrc.exists());
  EXPECT_EQ(lrc.size(), 0);
}

TEST_F(LyricsExtraction, CancellingTheLrcCreatorWritesNothing) {
  openSong(saveSong(lyricsSong({"/a", "b", "c", "d", "e", "f"})));
  dialogs_->cancelFile();
  form().Lrc_batch();
  EXPECT_FALSE(form().CmdPlay->isEnabled());
  EXPECT_FALSE(form().btnConvert->isEnabled());
  EXPECT_FALSE(form().MidiPath.isEmpty()) << "the song stays open";
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(LyricsExtraction, AFileThatCannotBeWrittenIsReportedAndNoDoneFollows) {
  openSong(saveSong(lyricsSong({"/a", "b", "c", "d", "e", "f"})));
  dialogs_->answerFile(folder_.file(QStringLiteral("missing folder/song.lrc"))).answerMessage();
  form().Lrc_batch();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.contains(QStringLiteral("missing folder/song.lrc")));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_FALSE(form().MidiPath.isEmpty()) << "nothing was made: the song stays open";
}

}  // namespace
