// Opening a song: the reset, the hand-off files, the open dialog, the stream with its length,
// format and syncs, and the failures.

#include "converter/frm_midi_test.h"
#include "converter/mod_midi_test.h"
#include "platform/audio/call_log.h"
#include "tests/converter/window_fixture.h"
#include "tests/support/slider_mouse.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using sondrel::frmMidiTest;
using sondrel::modMidiTest::chan;
using testing_support::MidiFixture;
using window_testing::SongWindowTest;

// Opening is expected to delete these four files, even when the dialog is then cancelled, so that
// nothing of an earlier song is taken for the next one's.
const QStringList kHandoffFiles = {QStringLiteral("newwave.wav"), QStringLiteral("newnorm.wav"),
                                   QStringLiteral("SYNCRO.LRC"), QStringLiteral("SYNCRO.MP3")};

class Opening : public SongWindowTest {
 protected:
  // The ASSERT returns from this helper only, which is why it returns void; a test calling it goes
  // on after a failure here.
  void writeHandoffFiles() {
    for (const QString& name : kHandoffFiles) {
      QFile file(folder_.file(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("earlier song");
    }
  }

  // True as soon as one of the four names still exists, so a false result proves that all of them
  // are gone.
  bool anyHandoffFileLeft() const {
    return std::any_of(kHandoffFiles.begin(), kHandoffFiles.end(),
                       [this](const QString& name) { return QFile::exists(folder_.file(name)); });
  }

  // The sync types set on a stream, in order, from the call log.
  static std::vector<std::int64_t> syncTypesOn(HSTREAM stream) {
    // The first logged argument holds the sync type together with its flags such as
    // BASS_SYNC_MIXTIME, so expected values must have the same flags or-ed in.
    std::vector<std::int64_t> types;
    for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_ChannelSetSync")) {
      if (call.handle == stream) types.push_back(call.arguments[0]);
    }
    return types;
  }
};

TEST_F(Opening, AsksForTheSongWithTheLoadDialog) {
  // The this-> is needed: the new local name form already hides the method inside its own
  // initialiser.
  frmMidiTest& form = this->form();
  // The answer is queued before the click because the dialog is asked for, and must return, while
  // click() is still running.
  dialogs_->cancelFile();
  form.cmdOpenFP->click();
  ASSERT_EQ(dialogs_->fileRequests().size(), 1U);
  const forms::FileDialogRequest& request = dialogs_->fileRequests()[0];
  EXPECT_EQ(request.kind, forms::FileDialogRequest::Kind::Open);
  EXPECT_EQ(request.title, QStringLiteral("Load Midifile"));
  EXPECT_EQ(request.filter, QStringLiteral("MIDI files (mid/midi/kar)|*.mid;*.midi;*.kar"));
  EXPECT_EQ(request.flags, 0x81004);
  EXPECT_TRUE(request.fileName.isEmpty());
}

TEST_F(Opening, CancellingLeavesNothingToPlayAndTheHandoffFilesGone) {
  // A song is opened first so that Play is enabled and a live stream exists; otherwise the
  // disabled buttons and the freed stream below would prove nothing.
  const HSTREAM earlier = openSong(saveSong(window_testing::notesSong(2)));
  ASSERT_NE(earlier, 0U);
  frmMidiTest& form = this->form();
  ASSERT_TRUE(form.CmdPlay->isEnabled());
  writeHandoffFiles();

  dialogs_->cancelFile();
  form.cmdOpenFP_Click();
  EXPECT_FALSE(form.CmdPlay->isEnabled());
  EXPECT_FALSE(form.cmdStop->isEnabled());
  EXPECT_FALSE(anyHandoffFileLeft());
  EXPECT_TRUE(isFreed(earlier)) << "the earlier song can no longer be played";
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(Opening, AFileThatIsNoSongIsReportedWithTheLibrarysCode) {
  // The file exists and can be read, so the failure comes from its content and not from a missing
  // path.
  const QString path = folder_.file(QStringLiteral("notes.mid"));
  QFile text(path);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("These are not MIDI events.\n");
  text.close();
  frmMidiTest& form = this->form();
  dialogs_->answerMessage();

  EXPECT_EQ(openSong(path), 0U);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Can't play the file\r\n\r\nBASS error code: 41"));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Error"));
  // The doubled ampersand is Qt's way to show a single one on a button; the caption stays the
  // invitation because no song was opened.
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("click here to open a file && play it..."));
  // The path is kept although opening failed, so a filled MidiPath does not mean that a song is
  // loaded.
  EXPECT_EQ(form.MidiPath, path);
  EXPECT_FALSE(form.CmdPlay->isEnabled());
}

TEST_F(Opening, PreparesTheStreamWithoutPlayingIt) {
  // 187 seconds are 3 * 60 + 7, which gives the "3:07" in the label and the slider's maximum
  // below.
  MidiFixture song = window_testing::notesSong(187);
  // The song carries lyrics on purpose: without them, the missing lyric sync in the list checked
  // below would show nothing.
  song.track().at(480).lyric("La").lyric("la").lyric("la").lyric("la").lyric("la").lyric("la");
  const QString path = saveSong(song, QStringLiteral("Long Song.mid"));
  frmMidiTest& form = this->form();
  // Disabled by hand first, so that finding it enabled later shows that opening did it.
  form.Mmp3->setEnabled(false);
  audio::CallLog::Scope log;

  const HSTREAM stream = openSong(path);
  ASSERT_NE(stream, 0U);
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(form.MidiPath, path);
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("Long Song.mid"));
  EXPECT_EQ(form.lblTime->text(), QStringLiteral("Time: 3:07"));
  EXPECT_EQ(form.sldPosition->maximum(), 187);
  EXPECT_EQ(form.sldPosition->value(), 0);
  EXPECT_EQ(form.Label7->text(), QStringLiteral("1"));
  EXPECT_TRUE(form.Mmp3->isEnabled());
  EXPECT_TRUE(form.CmdPlay->isEnabled());
  EXPECT_FALSE(form.Playing || form.Paused || form.Stopped);
  EXPECT_FALSE(form.WaveRendered);
  // End and tempo procedures now; the lyric procedure waits for Play, which knows the karaoke mode.
  constexpr std::int64_t kMixTime = BASS_SYNC_MIXTIME;
  // The whole vector is compared, so an extra sync, a missing one or another order fails the test.
  // The end sync has no mixtime flag, while the tempo and seek syncs do.
  EXPECT_EQ(syncTypesOn(stream), (std::vector<std::int64_t>{BASS_SYNC_END, kMixTime | BASS_SYNC_MIDI_EVENT,
                                                            kMixTime | BASS_SYNC_SETPOS}));
  const auto events = audio::CallLog::callsOf("BASS_MIDI_StreamEvent");
  const auto tempoSent = std::find_if(events.begin(), events.end(), [stream](const audio::LoggedCall& call) {
    return call.handle == stream && call.arguments[1] == MIDI_EVENT_TEMPO;
  });
  // This has to be an ASSERT, since the next line would otherwise dereference the end iterator.
  ASSERT_NE(tempoSent, events.end());
  EXPECT_EQ(tempoSent->arguments[2], 500000) << "the song's tempo sent back at scale 1";
}

// One song length with the slider maximum and the label text it has to produce.
struct LengthCase {
  double seconds;
  int wholeSeconds;
  const char* time;
};

class SongLength : public Opening, public testing::WithParamInterface<LengthCase> {};

TEST_P(SongLength, IsRoundedToWholeSecondsHalvesToEven) {
  MidiFixture song(480);
  // The track has no notes; the end-of-track event alone sets the length, at the tick tickAt gives
  // for the wanted seconds.
  song.track().tempo(500000).at(window_testing::tickAt(GetParam().seconds)).endOfTrack();
  ASSERT_NE(openSong(saveSong(song)), 0U);
  EXPECT_EQ(form().sldPosition->maximum(), GetParam().wholeSeconds);
  EXPECT_EQ(form().lblTime->text(), QString::fromUtf8(GetParam().time));
}

// 59.5 becomes 60, so the fraction is not cut off, and 60.5 becomes 60 too, where rounding halves
// up would give 61. 9.25 shows the seconds padded to two digits, and 600 shows minutes of two
// digits.
INSTANTIATE_TEST_SUITE_P(Table, SongLength,
                         testing::Values(LengthCase{59.5, 60, "Time: 1:00"}, LengthCase{60.5, 60, "Time: 1:00"},
                                         LengthCase{61.5, 62, "Time: 1:02"}, LengthCase{9.25, 9, "Time: 0:09"},
                                         LengthCase{600, 600, "Time: 10:00"}));

TEST_F(Opening, ShowsTheFormatOfTheFileHeader) {
  // Both songs are opened in the same window, so the second pass also checks that the label
  // changes from "0" to "1" and is not left from the song before.
  for (const std::uint16_t format : {0, 1}) {
    MidiFixture song(480, format);
    song.track().tempo(500000).at(480).noteOn(0, 60, 90).after(480).noteOff(0, 60);
    ASSERT_NE(openSong(saveSong(song)), 0U);
    EXPECT_EQ(form().MidiFormat, format);
    EXPECT_EQ(form().Label7->text(), QString::number(format));
  }
}

TEST_F(Opening, TakesNamesBeyondTheAnsiCodePageAndShowsAnAmpersandAsItself) {
  // The two Japanese characters do not fit a Western ANSI code page, so a path narrowed to one on
  // its way to the library would not open. The single ampersand must come back doubled, or Qt
  // would take it as a shortcut marker.
  const QString name = QStringLiteral("Rock & Roll \u00FC\u65E5\u672C.kar");
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(1), name)), 0U);
  EXPECT_EQ(form().cmdOpenFP->text(), QStringLiteral("Rock && Roll \u00FC\u65E5\u672C.kar"));
}

// A name longer than the button shows its beginning ended with "…" and wholly in the tooltip,
// rather than a slice of its middle; the button keeps its width.
TEST_F(Opening, ALongNameShowsItsBeginningCutAndWhollyInTheTooltip) {
  frmMidiTest& form = this->form();
  // The window is shown and exposed first so that the layout has given the button its real width,
  // which is compared again at the end.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const int width = form.cmdOpenFP->width();
  const QString name = QStringLiteral("Twinkle & How I wonder what you are, a karaoke song for the little star.kar");
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(1), name)), 0U);

  const QString caption = form.cmdOpenFP->text();
  EXPECT_TRUE(caption.endsWith(QStringLiteral("\u2026"))) << caption.toStdString();
  // Undoes what the caption adds: chopped(1) drops the ellipsis and each "&&" becomes "&" again.
  // What is left must be the start of the real name.
  EXPECT_TRUE(name.startsWith(caption.chopped(1).replace(QStringLiteral("&&"), QStringLiteral("&"))))
      << caption.toStdString();
  EXPECT_LE(form.cmdOpenFP->sizeHint().width(), width) << "the caption fits the button";
  EXPECT_EQ(form.cmdOpenFP->toolTip(), name);
  EXPECT_EQ(form.cmdOpenFP->width(), width);
}

TEST_F(Opening, ASecondSongFreesTheFirstSongsStream) {
  // The songs get different names so that the second file does not overwrite the first while its
  // stream is open.
  const HSTREAM first = openSong(saveSong(window_testing::notesSong(1), QStringLiteral("a.mid")));
  const HSTREAM second = openSong(saveSong(window_testing::notesSong(1), QStringLiteral("b.mid")));
  ASSERT_NE(second, 0U);
  EXPECT_NE(first, second);
  EXPECT_TRUE(isFreed(first));
  EXPECT_FALSE(isFreed(second));
}

TEST_F(Opening, WhilePausedReopensTheDevice) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(4))), 0U);
  frmMidiTest& form = this->form();
  form.CmdPlay_Click();
  form.Command1_Click();
  // The handle is copied because chan is a shared variable that opening the next song changes.
  const HSTREAM paused = chan;
  ASSERT_EQ(BASS_ChannelIsActive(paused), BASS_ACTIVE_PAUSED);

  const HSTREAM reopened = openSong(saveSong(window_testing::notesSong(2), QStringLiteral("next.mid")));
  EXPECT_FALSE(form.Paused);
  EXPECT_TRUE(isFreed(paused));
  ASSERT_NE(reopened, 0U) << "the device is open again";
  form.CmdPlay_Click();
  EXPECT_TRUE(isPlaying(reopened));
  // Reopening the device must not be taken for the end of the program.
  EXPECT_FALSE(processEnd_.ended());
}

TEST_F(Opening, EndsALiveCaptureTickedByHandWhileNoKarWasSelected) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30), QStringLiteral("first.mid"))), 0U);
  frmMidiTest& form = this->form();
  form.show();
  ASSERT_TRUE(form.OptK[0]->isChecked());
  // A real click on the capture box alone, which leaves NoKar selected. Opening therefore has to
  // end the capture although the selected option does not change.
  QTest::mouseClick(form.Qorv, Qt::LeftButton);
  ASSERT_TRUE(form.Qorv->isChecked());
  ASSERT_TRUE(form.OptK[0]->isChecked()) << "the capture box alone was ticked";

  // Long enough that the test device, which plays faster than real time, cannot reach its end
  // before the drag even on a loaded machine.
  dialogs_->answerFile(saveSong(window_testing::notesSong(600), QStringLiteral("second.mid")));
  QTest::mouseClick(form.cmdOpenFP, Qt::LeftButton);
  EXPECT_FALSE(form.Qorv->isChecked()) << "opening selects NoKar, which ends the capture";

  QTest::mouseClick(form.CmdPlay, Qt::LeftButton);
  audio::CallLog::Scope log;
  testing_support::dragThumbTo(form.sldPosition, 12);
  // The log scope was opened after Play, just before the drag, so the one seek expected here is
  // the drag's own.
  const auto seeks = audio::CallLog::callsOf("BASS_ChannelSetPosition");
  ASSERT_EQ(seeks.size(), 1U) << "a song that is not captured can be moved to another time";
  // One second is 44100 frames of 4 bytes, so slider value 12 would be byte 2116800. The slider's
  // actual value is used, as the drag may not land exactly on 12.
  EXPECT_EQ(seeks[0].arguments[0], form.sldPosition->value() * 44100 * 4);
}

// A path with the file name expected from GetFileName and the completed form expected from RPP.
struct PathCase {
  const char* path;
  const char* fileName;
  const char* withSeparator;
};

class PathProcedures : public testing::TestWithParam<PathCase> {};

TEST_P(PathProcedures, SplitAndCompletePaths) {
  const QString path = QString::fromUtf8(GetParam().path);
  EXPECT_EQ(frmMidiTest::GetFileName(path), QString::fromUtf8(GetParam().fileName));
  EXPECT_EQ(frmMidiTest::RPP(path), QString::fromUtf8(GetParam().withSeparator));
}

// A path ending in a slash has an empty file name and gets no second slash, while one without any
// slash is its own file name. The empty path stays empty, since a lone "/" would name the root
// folder.
INSTANTIATE_TEST_SUITE_P(Table, PathProcedures,
                         testing::Values(PathCase{"/songs/a b.mid", "a b.mid", "/songs/a b.mid/"},
                                         PathCase{"/songs/", "", "/songs/"}, PathCase{"song.kar", "song.kar", "song.kar/"},
                                         PathCase{"", "", ""}));

}  // namespace
