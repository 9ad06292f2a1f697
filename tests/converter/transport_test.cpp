// Play, Pause and Stop with the buttons and flags after every press, playing again on a fresh
// stream that carries the window's settings, the seek, the tempo slider, the end of the song and
// the position timer.

#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "converter/lyric_lines_label.h"
#include "converter/mod_midi_test.h"
#include "platform/audio/bass_fx.h"
#include "platform/audio/call_log.h"
#include "tests/converter/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using sondrel::frmMidiTest;
using sondrel::modMidiTest::chan;
using testing_support::MidiFixture;
using window_testing::SongWindowTest;

// What the transport shows: which controls are enabled, and the window's flags.
struct TransportState {
  // The braced lists in transportOf and in the step table fill these fields by position, so a
  // field added or moved here must move there too, or a flag is silently compared with the wrong
  // control.
  bool play, pause, stop, open, wave, mp3, replaceFont, lrcCreator, exit;
  bool Playing, Paused, Stopped;

  friend bool operator==(const TransportState&, const TransportState&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TransportState& s) {
    return out << "enabled: play " << s.play << " pause " << s.pause << " stop " << s.stop << " open " << s.open
               << " wave " << s.wave << " mp3 " << s.mp3 << " replace " << s.replaceFont << " lrc " << s.lrcCreator
               << " exit " << s.exit << "; Playing " << s.Playing << " Paused " << s.Paused << " Stopped " << s.Stopped;
  }
};

// Reads the live widgets and flags at the moment of the call, so it must be called after the press
// whose effect is checked.
TransportState transportOf(const frmMidiTest& form) {
  return {form.CmdPlay->isEnabled(),    form.Command1->isEnabled(), form.cmdStop->isEnabled(),
          form.cmdOpenFP->isEnabled(),  form.btnConvert->isEnabled(), form.cmdsave->isEnabled(),
          form.btnreplace->isEnabled(), form.Mmp3->isEnabled(),     form.Mnuexit->isEnabled(),
          form.Playing,                 form.Paused,                form.Stopped};
}

// The values serve as indexes into the button array in press(), so both must keep the same order.
enum class Press { Play, Pause, Stop };

struct Step {
  Press press;
  TransportState after;
  DWORD streamActivity;  // of chan afterwards
  // False for Stop as well: chan keeps the old handle after the stream is freed, and it is the
  // next Play that replaces it.
  bool newStream;        // chan names another stream than before the press
};

class Transport : public SongWindowTest {
 protected:
  // Clicks through the real button, so the window's own handlers run before this returns. A failed
  // assertion leaves this helper but not the calling test.
  void press(Press button) {
    frmMidiTest& form = this->form();
    QPushButton* buttons[] = {form.CmdPlay, form.Command1, form.cmdStop};
    QPushButton* target = buttons[static_cast<int>(button)];
    // Qt ignores click() on a disabled button; without this check such a press would do nothing
    // and the failure would show up later, somewhere else.
    ASSERT_TRUE(target->isEnabled()) << "pressing a disabled button";
    target->click();
  }

  // The calls made on one stream, from the call log.
  static std::vector<audio::LoggedCall> callsOn(HSTREAM stream) {
    std::vector<audio::LoggedCall> calls;
    for (const audio::LoggedCall& call : audio::CallLog::calls()) {
      if (call.handle == stream) calls.push_back(call);
    }
    return calls;
  }

  // The log keeps the stream in handle, so arguments holds what follows it: MIDI channel, event
  // type, then value. The results are microseconds per quarter, in the order they were sent.
  static std::vector<std::int64_t> tempoSentTo(HSTREAM stream) {
    std::vector<std::int64_t> tempos;
    for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamEvent")) {
      if (call.handle == stream && call.arguments[1] == MIDI_EVENT_TEMPO) tempos.push_back(call.arguments[2]);
    }
    return tempos;
  }

  // Opens a song and plays it once through Play and Stop, so that Play then plays it again.
  void openPlayStop(const MidiFixture& song) {
    ASSERT_NE(openSong(saveSong(song)), 0U);
    press(Press::Play);
    press(Press::Stop);
  }
};

TEST_F(Transport, ButtonsAndFlagsFollowEveryPress) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  //                                 play   pause  stop   open   wave   mp3    repl   lrc    exit   Playing Paused Stopped
  EXPECT_EQ(transportOf(form), (TransportState{true, false, false, true, false, false, true, true, true, false, false, false}));

  // The rows run in order on one window, so each starts from the state the row before it left. The
  // wave and MP3 buttons come on with the first Stop, which also leaves the font and LRC controls
  // off, and Stopped stays true through the second Play.
  const std::vector<Step> steps = {
      {Press::Play, {false, true, true, false, false, false, true, false, false, true, false, false}, BASS_ACTIVE_PLAYING, false},
      {Press::Pause, {true, true, true, false, false, false, true, false, false, true, true, false}, BASS_ACTIVE_PAUSED, false},
      // Resumed: Paused stays true, Play and Pause stay enabled.
      {Press::Play, {true, true, true, false, false, false, true, false, false, true, true, false}, BASS_ACTIVE_PLAYING, false},
      {Press::Pause, {true, true, true, false, false, false, true, false, false, true, true, false}, BASS_ACTIVE_PAUSED, false},
      {Press::Play, {true, true, true, false, false, false, true, false, false, true, true, false}, BASS_ACTIVE_PLAYING, false},
      {Press::Stop, {true, false, false, true, true, true, false, false, true, false, false, true}, BASS_ACTIVE_STOPPED, false},
      // Playing again: a new stream, and no Pause.
      {Press::Play, {false, false, true, false, false, false, false, false, false, true, false, true}, BASS_ACTIVE_PLAYING, true},
      {Press::Stop, {true, false, false, true, true, true, false, false, true, false, false, true}, BASS_ACTIVE_STOPPED, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    // Taken before the press, since Play may overwrite chan with a new handle.
    const HSTREAM before = chan;
    press(steps[i].press);
    EXPECT_EQ(transportOf(form), steps[i].after);
    // After Stop chan names a freed stream, and BASS reports an unknown handle as
    // BASS_ACTIVE_STOPPED, so the same check serves those rows.
    EXPECT_EQ(BASS_ChannelIsActive(chan), steps[i].streamActivity);
    EXPECT_EQ(chan != before, steps[i].newStream);
  }
  EXPECT_TRUE(form.mnuconf->menuAction()->isEnabled());
}

TEST_F(Transport, StopFreesTheStreamAndPlayStartsTheSongAgainFromMidiPath) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  press(Press::Play);
  // A second of 16-bit stereo at 44100 Hz is 44100 * 4 = 176400 bytes, so the Stop comes well into
  // the song and not at its start.
  ASSERT_TRUE(waitFor([] { return BASS_ChannelGetPosition(chan, BASS_POS_BYTE) > 44100 * 4; }));
  const HSTREAM first = chan;
  press(Press::Stop);
  EXPECT_TRUE(isFreed(first));

  press(Press::Play);
  ASSERT_NE(chan, first);
  BASS_CHANNELINFO info{};
  ASSERT_TRUE(BASS_ChannelGetInfo(chan, &info));
  EXPECT_EQ(QString::fromUtf8(info.filename), form().MidiPath);
  // The slider counts whole seconds, so a song of 30 seconds gives a maximum of 30.
  EXPECT_EQ(form().sldPosition->maximum(), 30);
}

TEST_F(Transport, PlayingAgainSetsEverythingUpBeforeTheStreamPlays) {
  MidiFixture song = window_testing::notesSong(20);
  // At 960 ticks a second, tick 240 is a quarter of a second in, so this track ends well before
  // the song does.
  song.track().at(240).lyric("One").lyric("two").lyric("three").lyric("four").lyric("five").lyric("six");
  openPlayStop(song);
  frmMidiTest& form = this->form();
  // Changed between Stop and Play, while no stream is alive, so what reaches the next stream must
  // come from the window's controls.
  form.chkPhaser->setChecked(true);
  form.sldTempo->setSliderPosition(16);
  audio::CallLog::Scope log;

  press(Press::Play);
  const std::vector<audio::LoggedCall> calls = callsOn(chan);
  // Splits the new stream's calls at its first BASS_ChannelPlay. Setup made after that point is
  // left out of the counts below and so fails them.
  const auto play = std::find_if(calls.begin(), calls.end(),
                                 [](const audio::LoggedCall& call) { return call.function == "BASS_ChannelPlay"; });
  ASSERT_NE(play, calls.end());
  const std::vector<audio::LoggedCall> before(calls.begin(), play);
  // Counts calls by name and first logged argument, which is the sync type, the effect type or the
  // MIDI channel, depending on the function.
  const auto count = [&before](const std::string& function, std::int64_t firstArgument) {
    return std::count_if(before.begin(), before.end(), [&](const audio::LoggedCall& call) {
      return call.function == function && !call.arguments.empty() && call.arguments[0] == firstArgument;
    });
  };
  EXPECT_EQ(count("BASS_ChannelSetSync", BASS_SYNC_END), 1);
  EXPECT_EQ(count("BASS_ChannelSetSync", BASS_SYNC_MIDI_LYRIC), 1);
  // The type is logged with its flag combined into one number, so BASS_SYNC_SETPOS alone would not
  // match.
  EXPECT_EQ(count("BASS_ChannelSetSync", static_cast<std::int64_t>(BASS_SYNC_MIXTIME) | BASS_SYNC_SETPOS), 1);
  EXPECT_EQ(count("BASS_ChannelSetFX", BASS_FX_BFX_PEAKEQ), 1);
  EXPECT_EQ(count("BASS_ChannelSetFX", BASS_FX_BFX_COMPRESSOR2), 1) << "the ticked compressor comes along";
  for (int ch = 0; ch < sondrel::kChannelCount; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_GE(count("BASS_MIDI_StreamEvent", ch), 4) << "reverb, pan, chorus, volume...";
  }
  const auto scaledTempo = std::find_if(before.begin(), before.end(), [](const audio::LoggedCall& call) {
    return call.function == "BASS_MIDI_StreamEvent" && call.arguments[1] == MIDI_EVENT_TEMPO;
  });
  // Guards the dereference below when no tempo event was sent before playing.
  ASSERT_NE(scaledTempo, before.end());
  // Slider value 16 gives 20 / (30 - 16), and 500000 * 20 / 14 = 714285.7 is rounded to 714286.
  EXPECT_EQ(scaledTempo->arguments[2], 714286) << "the slider's scale 20/14 on the song's 500000";
}

TEST_F(Transport, PlayingAgainKeepsTheMixerOverTheSongsOwnOpeningSettings) {
  // Channel 0 sets its own volume, program and pan at tick 0, while channel 1 sets just its
  // volume. At half a second per quarter the 16 quarters last eight seconds.
  MidiFixture song(480);
  song.track().tempo(500000).at(0).controller(0, 7, 100).programChange(0, 5).controller(0, 10, 20).noteOn(0, 60, 90);
  song.at(480 * 8).noteOff(0, 60).noteOn(0, 62, 90).after(480 * 8).noteOff(0, 62);
  song.track().at(0).controller(1, 7, 110).noteOn(1, 64, 90).after(480 * 16).noteOff(1, 64);
  ASSERT_NE(openSong(saveSong(song)), 0U);
  press(Press::Play);
  frmMidiTest& form = this->form();
  // The box must be ticked first, because unticking a clear box changes nothing and would send no
  // mute.
  ASSERT_TRUE(form.Check1[0]->isChecked()) << "the scan switched the sounding channel on";
  form.Check1[0]->setChecked(false);  // muted
  form.Slider4[1]->setValue(100);     // panned
  // The song has no program change on channel 1, so a 40 read from the new stream can come from
  // this state alone.
  form.ChannelState[1].Program = 40;
  press(Press::Stop);

  press(Press::Play);
  // Once the position has moved, the song's events at tick 0 have been played. Reading earlier
  // could pass before the song had a chance to override the mixer.
  ASSERT_TRUE(waitFor([] { return BASS_ChannelGetPosition(chan, BASS_POS_BYTE) > 0; }));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(chan, 0, MIDI_EVENT_VOLUME), 0U) << "muted, whatever the song sets";
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(chan, 1, MIDI_EVENT_PAN), 100U);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(chan, 1, MIDI_EVENT_PROGRAM), 40U);
  // Nobody moved this channel's volume, so the song's 110 must survive the replay.
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(chan, 1, MIDI_EVENT_VOLUME), 110U);
}

TEST_F(Transport, PlayingAgainCannotFindTheSongAnyMoreAndSaysSo) {
  const QString path = saveSong(window_testing::notesSong(4));
  ASSERT_NE(openSong(path), 0U);
  press(Press::Play);
  press(Press::Stop);
  // The file goes after Stop, so the first playing is unaffected and the second has to open a path
  // that no longer exists.
  ASSERT_TRUE(QFile::remove(path));
  // The answer is queued before the press because the message opens inside the click.
  dialogs_->answerMessage();
  press(Press::Play);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't play the file\r\n\r\nBASS error code: ")));
  // A failed creation yields handle 0, unlike a plain Stop, which leaves the old handle in chan.
  EXPECT_EQ(chan, 0U);
  EXPECT_TRUE(form().cmdStop->isEnabled()) << "Stop leads back";
}

// The scale multiplies microseconds per quarter, so a value above 1 slows the song. It follows 20
// / (30 - value), the text gives the change in speed, and the BPM is 60000000 / tempoSent.
struct TempoCase {
  int value;
  float scale;
  const char* text;
  std::int64_t tempoSent;  // for a song of 500000 microseconds per quarter
  const char* bpm;
};

class TempoSlider : public Transport, public testing::WithParamInterface<TempoCase> {};

TEST_P(TempoSlider, ScalesTheSongsTempo) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  press(Press::Play);
  audio::CallLog::Scope log;

  // As the user's move does: the slider acts, then its value follows.
  form.sldTempo->setSliderPosition(GetParam().value == 0 ? 1 : 0);
  // The move above puts the slider elsewhere, so the next one is a real change even to a value it
  // already showed. Clearing drops that first move's event, leaving exactly one to compare.
  audio::CallLog::clear();
  form.sldTempo->setSliderPosition(GetParam().value);
  EXPECT_FLOAT_EQ(sondrel::modMidiTest::TempoScale, GetParam().scale);
  EXPECT_EQ(form.sldTempo->toolTip(), QString::fromUtf8(GetParam().text));
  EXPECT_EQ(tempoSentTo(chan), std::vector<std::int64_t>{GetParam().tempoSent});
  // Called directly, so the label is refreshed now and the test need not wait for a tick.
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.lblBPM->text(), QString::fromUtf8(GetParam().bpm));
}

// For value 0, 500000 * 20 / 30 gives 333333, which is 180 BPM or 50% faster; for value 20 the
// tempo doubles to 1000000, which is 60 BPM or half the speed.
INSTANTIATE_TEST_SUITE_P(Table, TempoSlider,
                         testing::Values(TempoCase{0, 20.0F / 30, "50%", 333333, "180.0"},
                                         TempoCase{10, 1, "0%", 500000, "120.0"},
                                         TempoCase{16, 20.0F / 14, "-30%", 714286, "84.0"},
                                         TempoCase{20, 2, "-50%", 1000000, "60.0"}));

TEST_F(Transport, TheSongsOwnTempoChangesAndSeeksAreScaledToo) {
  MidiFixture song(480);
  // The second tempo comes after four quarters, two seconds into the unscaled song. With the scale
  // of 2 set below, the two tempos become 1000000 and 800000.
  song.track().tempo(500000).at(0).noteOn(0, 60, 90).at(480 * 4).tempo(400000).at(480 * 40).noteOff(0, 60);
  ASSERT_NE(openSong(saveSong(song)), 0U);
  frmMidiTest& form = this->form();
  form.sldTempo->setSliderPosition(20);
  audio::CallLog::Scope log;
  press(Press::Play);
  ASSERT_TRUE(waitFor([this] { return tempoSentTo(chan).size() >= 2; }));
  EXPECT_EQ(tempoSentTo(chan), (std::vector<std::int64_t>{1000000, 800000}))
      << "at the first tempo event, then at the change";

  audio::CallLog::clear();
  // Second 1 lies before the tempo change at either speed, so the seek must bring back the first
  // tempo.
  form.sldPosition->setValue(1);
  form.sldPosition_MouseUp();
  EXPECT_EQ(tempoSentTo(chan), (std::vector<std::int64_t>{1000000})) << "a seek back to the first tempo";
}

TEST_F(Transport, ASeekMovesThePlaybackAndSendsTheChosenInstrumentsAgain) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  press(Press::Play);
  form.ChannelState[3].Program = 24;
  form.lblLyrics->setText(QStringLiteral("old words"));
  audio::CallLog::Scope log;

  form.sldPosition->setValue(12);
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  // sendEvent delivers the press before it returns, so the timer can be checked at once. A running
  // timer would move the slider back to the playing position before the release.
  QCoreApplication::sendEvent(form.sldPosition, &down);
  EXPECT_FALSE(form.tmrMidiTest->isActive()) << "the thumb is the user's while the button is down";
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(form.sldPosition, &up);

  const auto seeks = audio::CallLog::callsOf("BASS_ChannelSetPosition");
  ASSERT_EQ(seeks.size(), 1U);
  // The press itself may move the thumb, so the expected position is read from the slider and not
  // taken as 12. Were it still 12, the seek would go to 12 * 44100 * 4 = 2116800 bytes.
  EXPECT_EQ(seeks[0].arguments,
            (std::vector<std::int64_t>{form.sldPosition->value() * 44100 * 4, BASS_POS_BYTE}))
      << "to where the user left the thumb";
  int programs = 0;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamEvent")) {
    if (call.arguments[1] != MIDI_EVENT_PROGRAM) continue;
    ++programs;
    if (call.arguments[0] == 3) {
      EXPECT_EQ(call.arguments[2], 24);
    }
  }
  // One program event for each of the 16 MIDI channels, not just for the one changed above.
  EXPECT_EQ(programs, 16);
  EXPECT_TRUE(form.lblLyrics->text().isEmpty());
  EXPECT_TRUE(form.tmrMidiTest->isActive());
}

TEST_F(Transport, WhileLyricsAreCapturedTheSliderCannotSeek) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  form.Qorv->setChecked(true);
  press(Press::Play);
  audio::CallLog::Scope log;
  form.sldPosition->setValue(12);
  // Without capture a press stops the timer and the release seeks; here neither may happen.
  form.sldPosition_MouseDown();
  EXPECT_TRUE(form.tmrMidiTest->isActive());
  form.sldPosition_MouseUp();
  EXPECT_TRUE(audio::CallLog::callsOf("BASS_ChannelSetPosition").empty());
}

TEST_F(Transport, AtTheEndTheSongsStreamGoesAndTheLyricsClearButTheButtonsStay) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(2))), 0U);
  frmMidiTest& form = this->form();
  press(Press::Play);
  // Kept apart from chan, so the wait below follows this very stream whatever chan holds after the
  // end.
  const HSTREAM stream = chan;
  form.lblLyrics->setText(QStringLiteral("last words"));
  sondrel::modMidiTest::LyricDisplay = QStringLiteral("last words");
  ASSERT_TRUE(waitFor([stream] { return isFreed(stream); }));
  // The stream may be seen as freed while work for the window is still queued, so that work runs
  // before the checks.
  runQueuedEvents();
  EXPECT_TRUE(form.lblLyrics->text().isEmpty());
  EXPECT_TRUE(sondrel::modMidiTest::LyricDisplay.isEmpty());
  EXPECT_TRUE(form.cmdStop->isEnabled());
  // The end of the song does not act as a Stop: the user still has to press Stop to get Play back.
  EXPECT_FALSE(form.CmdPlay->isEnabled());
}

TEST_F(Transport, TheEndOfAnotherStreamFreesThatStreamOnly) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  press(Press::Play);
  const QByteArray path = form.MidiPath.toUtf8();
  // A second stream of the same file, not started, so its handle differs from chan while the song
  // plays on.
  const HSTREAM other = BASS_MIDI_StreamCreateFile(kFalse, path.constData(), 0, 0, 0, 44100);
  ASSERT_NE(other, 0U);
  form.lblLyrics->setText(QStringLiteral("words"));

  // Calls the sync handler as BASS would, with the ended stream as the second argument.
  sondrel::modMidiTest::EndSync(0, other, 0, nullptr);
  runQueuedEvents();
  EXPECT_TRUE(isFreed(other));
  EXPECT_TRUE(isPlaying(chan));
  EXPECT_EQ(form.lblLyrics->text(), QStringLiteral("words"));
}

TEST_F(Transport, TheTimerShowsPositionTempoAndSoundFont) {
  ASSERT_NE(openSong(saveSong(window_testing::notesSong(30))), 0U);
  frmMidiTest& form = this->form();
  press(Press::Play);
  ASSERT_TRUE(waitFor([] { return BASS_ChannelGetPosition(chan, BASS_POS_BYTE) >= 3 * 44100 * 4; }));
  form.tmrMidiTest_Timer();
  // At least 3 and not exactly 3, since playback goes on between the wait and the timer call.
  EXPECT_GE(form.sldPosition->value(), 3);
  EXPECT_EQ(form.lblBPM->text(), QStringLiteral("120.0"));
  EXPECT_EQ(form.LblSfont->text(), QStringLiteral("SoundFont: Main"));

  press(Press::Stop);
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.sldPosition->value(), 0) << "no stream: position 0";
  EXPECT_EQ(form.lblBPM->text(), QStringLiteral("120.0")) << "the last tempo";

  BASS_MIDI_FontFree(form.MainFont);
  // Zeroed along with the freeing, so neither the window nor the fixture's destructor uses the
  // freed handle.
  form.MainFont = 0;
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.LblSfont->text(), QStringLiteral("no soundfont"));
}

}  // namespace
