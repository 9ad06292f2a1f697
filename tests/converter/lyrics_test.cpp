// The song's lyric events while it plays: which events are followed, how they are shown, how
// "RealTime Karaoke" captures them into time-tagged lines, and the "SYNCRO.LRC" Stop writes.

#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "converter/lrc_line.h"
#include "converter/lyric_capture.h"
#include "converter/lyric_lines_label.h"
#include "converter/mod_midi_test.h"
#include "platform/audio/call_log.h"
#include "platform/forms/codepage.h"
#include "tests/converter/window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using sondrel::frmMidiTest;
using sondrel::modMidiTest::chan;
using testing_support::MidiFixture;
using window_testing::SongWindowTest;
using window_testing::tickAt;

class Lyrics : public SongWindowTest {
 protected:
  QByteArray handoffLyrics() const {
    QFile file(folder_.file(QStringLiteral("SYNCRO.LRC")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool handoffLyricsExist() const { return QFile::exists(folder_.file(QStringLiteral("SYNCRO.LRC"))); }

  // Opens a short song and ticks the capture box, ready for captured events.
  frmMidiTest& captureReady() {
    EXPECT_NE(openSong(saveSong(window_testing::notesSong(2))), 0U);
    frmMidiTest& form = this->form();
    form.Qorv->setChecked(true);
    return form;
  }

  // Each event captured with the position slider at its second, as the capture procedure gets it.
  frmMidiTest& captured(const std::vector<std::pair<int, const char*>>& events) {
    frmMidiTest& form = captureReady();
    form.sldPosition->setMaximum(200);
    for (const auto& [seconds, text] : events) {
      form.sldPosition->setValue(seconds);
      form.captureLyric(QString::fromUtf8(text));
    }
    return form;
  }

  // The lyric procedure the first Play installed on chan: {sync type, user value}, or none.
  static std::vector<std::int64_t> lyricSyncOnPlay() {
    for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_ChannelSetSync")) {
      if (call.handle != chan) continue;
      if (call.arguments[0] == BASS_SYNC_MIDI_LYRIC || call.arguments[0] == BASS_SYNC_MIDI_TEXT) {
        return {call.arguments[0], call.arguments[2]};
      }
    }
    return {};
  }

  // The song's texts (every line of the capture) as the LRC lines hold them, without the tags.
  static QStringList lrcTexts(const QByteArray& lrc) {
    QStringList texts;
    for (const QString& line : forms::fromAnsi(lrc.toStdString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      texts.append(line.mid(line.indexOf(u']') + 1));
    }
    return texts;
  }
};

struct ChoiceCase {
  int lyrics;
  int texts;
  std::vector<std::int64_t> sync;  // {type, user}, or empty for none
};

class LyricChoice : public Lyrics, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(LyricChoice, FollowsLyricsFromSixTextsFromTwentyOneElseNothing) {
  MidiFixture song = window_testing::notesSong(30);
  song.track();
  for (int i = 0; i < GetParam().lyrics; ++i) song.at(tickAt(1 + i * 0.25)).lyric("la");
  song.track();
  for (int i = 0; i < GetParam().texts; ++i) song.at(tickAt(1 + i * 0.25)).text("ta");
  ASSERT_NE(openSong(saveSong(song)), 0U);
  audio::CallLog::Scope log;
  form().CmdPlay_Click();
  EXPECT_EQ(lyricSyncOnPlay(), GetParam().sync);
}

const std::vector<std::int64_t> kLyricSync = {BASS_SYNC_MIDI_LYRIC, BASS_MIDI_MARK_LYRIC};
const std::vector<std::int64_t> kTextSync = {BASS_SYNC_MIDI_TEXT, BASS_MIDI_MARK_TEXT};

INSTANTIATE_TEST_SUITE_P(Table, LyricChoice,
                         testing::Values(ChoiceCase{5, 30, kTextSync}, ChoiceCase{6, 0, kLyricSync},
                                         ChoiceCase{6, 30, kLyricSync}, ChoiceCase{0, 21, kTextSync},
                                         ChoiceCase{0, 20, {}}, ChoiceCase{5, 20, {}}, ChoiceCase{0, 0, {}}));

TEST_F(Lyrics, TheKaraokeFileIsFollowedByItsTextEvents) {
  ASSERT_NE(openSong(testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path())), 0U);
  EXPECT_EQ(form().lblTime->text(), QStringLiteral("Time: 0:50"));
  audio::CallLog::Scope log;
  form().CmdPlay_Click();
  EXPECT_EQ(lyricSyncOnPlay(), kTextSync);
}

struct DisplayCase {
  std::vector<const char*> texts;
  const char* shown;
  const char* lastText;
};

class LyricDisplay : public Lyrics, public testing::WithParamInterface<DisplayCase> {};

TEST_P(LyricDisplay, ShowsUpToThreeLinesAndLeavesHeadersOut) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(2))), 0U);
  frmMidiTest& form = this->form();
  for (const char* text : GetParam().texts) form.showLyric(QString::fromUtf8(text));
  EXPECT_EQ(form.lblLyrics->text(), QString::fromUtf8(GetParam().shown));
  EXPECT_EQ(form.Label12->text(), QString::fromUtf8(GetParam().lastText));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LyricDisplay,
    testing::Values(DisplayCase{{"Twin", "kle "}, "Twinkle ", "kle "},
                    DisplayCase{{"a", "b", "/c", "/d"}, "ab\r\nc\r\nd", "/d"},
                    DisplayCase{{"a", "b", "/c", "/d", "/e"}, "e", "/e"},
                    DisplayCase{{"one", "/two", "\\Page"}, "Page", "\\Page"},
                    DisplayCase{{"one", "<two"}, "one\r\ntwo", "<two"},
                    DisplayCase{{"sung", "@TTitle"}, "sung", "sung"},
                    DisplayCase{{"\\", "/"}, "\r\n", "/"}));

// The rows a line takes at the label's width when broken between words.
int rowsNeeded(const QWidget& label, const QString& line) {
  const QFontMetrics metrics = label.fontMetrics();
  constexpr int kAnyHeight = 100000;
  const QRect room(0, 0, label.contentsRect().width(), kAnyHeight);
  return metrics.boundingRect(room, Qt::TextWordWrap, line).height() / metrics.lineSpacing();
}

// Every row drawn fits the label's width, and all of them its height.
void expectRowsInside(const sondrel::LyricLinesLabel& label) {
  const QStringList rows = label.shownRows();
  EXPECT_LE(static_cast<int>(rows.size()) * label.fontMetrics().lineSpacing(), label.contentsRect().height());
  for (const QString& row : rows) {
    EXPECT_LE(label.fontMetrics().horizontalAdvance(row), label.contentsRect().width()) << row.toStdString();
  }
}

// Three lines of a song, each wider than the panel, as the lyric sync hands them to the window
// shown on the 1280 x 800 screen: all their words show; a line longer than the rows it may take
// ends in "…" instead of being cut through.
TEST_F(Lyrics, EveryLineShownIsWhollyReadableAtThePanelsWidth) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(2))), 0U);
  frmMidiTest& form = this->form();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QStringList lines = {QStringLiteral("Cando penso que te fuches, negra sombra que me asombras,"),
                             QStringLiteral("\u00F3 p\u00E9 dos meus cabezales tornas fac\u00E9ndome mofa."),
                             QStringLiteral("Cando maxino que es ida, no mesmo sol te me amostras,")};
  form.showLyric(lines[0]);
  form.showLyric(QStringLiteral("/") + lines[1]);
  form.showLyric(QStringLiteral("/") + lines[2]);
  ASSERT_EQ(form.lblLyrics->text(), lines.join(QStringLiteral("\r\n")));
  int rows = 0;
  for (const QString& line : lines) {
    ASSERT_GE(rowsNeeded(*form.lblLyrics, line), 2) << "wider than the panel: " << line.toStdString();
    rows += rowsNeeded(*form.lblLyrics, line);
  }
  EXPECT_LE(rows * form.lblLyrics->fontMetrics().lineSpacing(), form.lblLyrics->contentsRect().height());
  EXPECT_EQ(form.lblLyrics->shownRows().join(u' '), lines.join(u' ')) << "every word of every line";
  expectRowsInside(*form.lblLyrics);

  const QString header = QStringLiteral(
      "@LENGL@IFree use of this file is granted under the terms of the GNU General Public License."
      "@TTwinkle, Twinkle, Little Star@I Created by MMA. Input filename: twinkle.mma@KMIDI KARAOKE FILE@V0100");
  form.Qorv->setChecked(true);
  form.captureLyric(header + header);
  const QStringList shown = form.lblLyrics->shownRows();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\u2026"))) << shown.join(u'|').toStdString();
  // Rows may also break where no space stands: the words are compared without their spaces.
  const QString cutAt = shown.join(QString()).chopped(1).remove(u' ');
  EXPECT_TRUE(QString(header + header).remove(u' ').startsWith(cutAt)) << "the words as far as they go";
  expectRowsInside(*form.lblLyrics);
}

TEST_F(Lyrics, CaptureTagsEachLineFromThePositionSliderMovedEarlier) {
  frmMidiTest& form = captured({{0, "@KMIDI KARAOKE"}, {1, "\\Twin"}, {2, "kle"}, {5, "/How"}, {62, "/Up"},
                                {63, "/Like"}, {64, "/"}, {70, "/"}});
  EXPECT_EQ(sondrel::Module1::CapturedCount, 6);
  EXPECT_EQ(form.lblLyrics->text(), QStringLiteral("/")) << "the line in progress";
  // Each line mark logs the new line's tag, then the line it ended.
  EXPECT_EQ(form.Text2->text(), QStringLiteral("[00:01]@KMIDI KARAOKE[00:04]\\Twinkle[00:59]/How[01:02]/Up"
                                               "[01:03]/Like[01:09]/"));

  form.cmdStop_Click();
  EXPECT_EQ(handoffLyrics(), QByteArray("[00:00]@KMIDI KARAOKE\r\n"
                                        "[00:01]Twinkle\r\n"
                                        "[00:04]How\r\n"
                                        "[00:59]Up\r\n"
                                        "[01:02]Like\r\n"
                                        "[01:03]\r\n"
                                        "[01:09]\r\n"));
}

TEST_F(Lyrics, LineBreaksInsideEventsStartTaggedLinesAndLeaveNoEmptyOnes) {
  frmMidiTest& form = captured({{1, "Twin"}, {2, "kle\r"}, {4, "twin"}, {5, "kle\r\n lit"}, {6, "tle"},
                                {8, "\nstar"}, {9, "\r"}, {10, "/How"}});
  form.cmdStop_Click();
  EXPECT_EQ(handoffLyrics(), QByteArray("[00:00]Twinkle\r\n"
                                        "[00:03]twinkle\r\n"
                                        "[00:04] little\r\n"
                                        "[00:07]star\r\n"
                                        "[00:09]How\r\n"));
}

struct TagCase {
  int seconds;
  const char* tag;
};

class LrcTimeTag : public testing::TestWithParam<TagCase> {};

TEST_P(LrcTimeTag, MovesTheLineEarlier) {
  EXPECT_EQ(sondrel::lrcTimeTag(GetParam().seconds), QString::fromUtf8(GetParam().tag));
}

INSTANTIATE_TEST_SUITE_P(Table, LrcTimeTag,
                         testing::Values(TagCase{0, "[00:00]"}, TagCase{2, "[00:02]"}, TagCase{3, "[00:02]"},
                                         TagCase{5, "[00:04]"}, TagCase{59, "[00:58]"}, TagCase{60, "[00:57]"},
                                         TagCase{62, "[00:59]"}, TagCase{63, "[01:02]"}, TagCase{6000, "[99:57]"},
                                         TagCase{6003, "[100:02]"}));

TEST_F(Lyrics, TheCaptureKeepsTheSongsCaseAndWritesAnsiText) {
  frmMidiTest& form = captureReady();
  form.captureLyric(QStringLiteral("Caf\u00E9 "));
  form.captureLyric(QStringLiteral("<\u00DCber"));
  form.cmdStop_Click();
  EXPECT_EQ(handoffLyrics(), QByteArray("[00:00]Caf\xE9 \r\n[00:00]\xDC" "ber\r\n"));
}

TEST_F(Lyrics, AStopWithNothingCapturedWritesNoFile) {
  frmMidiTest& form = captureReady();
  form.cmdStop_Click();
  EXPECT_FALSE(handoffLyricsExist());
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(Lyrics, WithoutCaptureStopLeavesAnEarlierFileAlone) {
  frmMidiTest& form = captureReady();
  form.captureLyric(QStringLiteral("words"));
  form.Qorv->setChecked(false);
  QFile earlier(folder_.file(QStringLiteral("SYNCRO.LRC")));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("[00:01]EXTRACTED\r\n");
  earlier.close();
  form.cmdStop_Click();
  EXPECT_EQ(handoffLyrics(), QByteArray("[00:01]EXTRACTED\r\n"));
}

TEST_F(Lyrics, AFileThatCannotBeWrittenIsReported) {
  frmMidiTest& form = captureReady();
  form.captureLyric(QStringLiteral("words"));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("SYNCRO.LRC")));
  dialogs_->answerMessage();
  form.cmdStop_Click();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("The captured lyrics were not saved")));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
}

TEST_F(Lyrics, OpeningASongEmptiesTheCapture) {
  frmMidiTest& form = captureReady();
  form.captureLyric(QStringLiteral("words"));
  form.captureLyric(QStringLiteral("/more"));
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(2), QStringLiteral("next.mid"))), 0U);
  EXPECT_EQ(sondrel::Module1::CapturedCount, 0);
  EXPECT_TRUE(sondrel::Module1::captureIsEmpty());
  EXPECT_TRUE(form.Text2->text().isEmpty());
  EXPECT_TRUE(form.lblLyrics->text().isEmpty());
}

TEST_F(Lyrics, TheKaraokeFileShowsItsWordsWhileItPlays) {
  ASSERT_NE(openSong(testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path())), 0U);
  frmMidiTest& form = this->form();
  form.CmdPlay_Click();
  ASSERT_TRUE(waitFor([&form] { return form.lblLyrics->text().startsWith(QStringLiteral("Twinkle, Twinkle")); }));
  EXPECT_FALSE(form.Label12->text().startsWith(u'@'));
  EXPECT_FALSE(form.lblLyrics->text().contains(u'@'));
}

// The karaoke file played through in "RealTime Karaoke" mode, chosen after it was opened.
TEST_F(Lyrics, TheKaraokeFileIsCapturedFromItsFirstEvent) {
  ASSERT_NE(openSong(testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path())), 0U);
  frmMidiTest& form = this->form();
  form.Qorv->setChecked(true);
  form.CmdPlay_Click();
  const HSTREAM stream = chan;
  ASSERT_TRUE(waitFor([stream] { return isFreed(stream); }, 120000)) << "played to its end";
  runQueuedEvents();
  form.cmdStop_Click();

  const QStringList expected = {
      QStringLiteral("@LENGL@IFree use of this file is granted under the terms of the GNU General Public License."
                     "@TTwinkle, Twinkle, Little Star@I Created by MMA. Input filename: twinkle.mma"
                     "@KMIDI KARAOKE FILE@V0100"),
      QStringLiteral("Twinkle, Twinkle little star; "),
      QStringLiteral("How I wonder what you are. "),
      QStringLiteral("Up above the world so high, "),
      QStringLiteral("Like a diamond in the sky! "),
      QStringLiteral("Twinkle, twinkle Little star, "),
      QStringLiteral("How I wonder what you are./ "),
      QStringLiteral("When the blazing sun is gone, "),
      QStringLiteral("When he nothing shines upon. "),
      QStringLiteral("Then you show your little light, "),
      QStringLiteral("Twinkle, twinkle, all the night. "),
      QStringLiteral("Twinkle, twinkle Little star, "),
      QStringLiteral("How I wonder what you are./ ")};
  const QByteArray lrc = handoffLyrics();
  EXPECT_EQ(lrcTexts(lrc), expected);
  EXPECT_TRUE(lrc.startsWith("[00:00]@LENGL"));
}

// Words written in UTF-8 show and are captured as the song's characters, not as their bytes.
TEST_F(Lyrics, Utf8WordsShowAndAreCapturedAsTheirCharacters) {
  MidiFixture song = window_testing::notesSong(3);
  song.track().at(tickAt(0.5)).lyric("Fac\xC3\xA9n").lyric("dome ").at(tickAt(2)).lyric("/r\xC3\xADo \xC5\x91").lyric("!")
      .at(tickAt(2.5)).lyric("/fin").lyric(".");  // six lyric events: the display follows them
  ASSERT_NE(openSong(saveSong(song)), 0U);
  frmMidiTest& form = this->form();
  form.Qorv->setChecked(true);
  form.CmdPlay_Click();
  const HSTREAM stream = chan;
  EXPECT_TRUE(waitFor([&form] { return form.lblLyrics->text() == QStringLiteral("Fac\u00E9ndome "); }));
  ASSERT_TRUE(waitFor([stream] { return isFreed(stream); }, 120000));
  runQueuedEvents();
  form.cmdStop_Click();
  // The file is Windows-1252: a character it lacks becomes "?".
  EXPECT_EQ(lrcTexts(handoffLyrics()), (QStringList{QStringLiteral("Fac\u00E9ndome "), QStringLiteral("r\u00EDo ?!"),
                                                     QStringLiteral("fin.")}));
}

// Playing again after Stop captures the replay from its very first lyric, half a second in.
TEST_F(Lyrics, AReplayIsCapturedFromItsFirstEventAndAddedToTheCapture) {
  MidiFixture song = window_testing::notesSong(3);
  song.track().at(tickAt(0.5)).lyric("Hel").lyric("lo ").at(tickAt(1)).lyric("/World").lyric(" and ")
      .at(tickAt(1.5)).lyric("/all").lyric("!");
  ASSERT_NE(openSong(saveSong(song)), 0U);
  frmMidiTest& form = this->form();
  form.CmdPlay_Click();
  form.cmdStop_Click();  // nothing captured yet: the mode was not chosen
  EXPECT_FALSE(handoffLyricsExist());

  form.Qorv->setChecked(true);
  form.CmdPlay_Click();
  const HSTREAM replay = chan;
  ASSERT_TRUE(waitFor([replay] { return isFreed(replay); }, 120000));
  runQueuedEvents();
  form.cmdStop_Click();
  EXPECT_EQ(lrcTexts(handoffLyrics()), (QStringList{QStringLiteral("Hello "), QStringLiteral("World and "),
                                                     QStringLiteral("all!")}));
}

}  // namespace
