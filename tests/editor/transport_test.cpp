// Play, pause, stop, seeking with the position slider, the timers, and the SoundFont controls.

#include "platform/audio/call_log.h"
#include "platform/audio/device_choice.h"
#include "platform/forms/waits.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/slider_mouse.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

namespace editor_testing {
namespace {

using audio::CallLog;
using audio::LoggedCall;

constexpr QWORD kBytesPerSecond = 44100 * 4;

// ---- The transport state table ----

struct StateCase {
  const char* name;
  std::function<void(EditorTest&, partivo::frmMidiTest&)> reach;
  bool play;
  bool pause;
  bool stop;
  bool openActs;
};

class TransportState : public EditorTest, public testing::WithParamInterface<StateCase> {};

void openSong(EditorTest& test, partivo::frmMidiTest& /*form*/) {
  test.open(test.writeSongOfSeconds(QStringLiteral("song.mid"), 0.5));
}

void play(EditorTest& test, partivo::frmMidiTest& form) {
  openSong(test, form);
  form.CmdPlay->click();
}

void pause(EditorTest& test, partivo::frmMidiTest& form) {
  play(test, form);
  form.CmdPause->click();
}

TEST_P(TransportState, EnablesTheButtonsOfItsRow) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 20.0);
  partivo::frmMidiTest& form = window();
  GetParam().reach(*this, form);
  EXPECT_EQ(form.CmdPlay->isEnabled(), GetParam().play);
  EXPECT_EQ(form.CmdPause->isEnabled(), GetParam().pause);
  EXPECT_EQ(form.cmdStop->isEnabled(), GetParam().stop);
  EXPECT_EQ(form.Mnuexit->isEnabled(), GetParam().openActs) << "the Exit menu is enabled exactly when Open acts";
  const std::size_t requests = dialogs_->fileRequests().size();
  if (GetParam().openActs) dialogs_->cancelFile();
  form.cmdOpenFP->click();
  EXPECT_EQ(dialogs_->fileRequests().size(), requests + (GetParam().openActs ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransportState,
    testing::Values(
        StateCase{"NoStreamAtStartUp", [](EditorTest&, partivo::frmMidiTest&) {}, false, false, false, true},
        StateCase{"Loaded", openSong, true, false, false, true},
        StateCase{"Playing", play, false, true, true, false},
        StateCase{"Paused", pause, true, true, true, false},
        StateCase{"Resumed",
                  [](EditorTest& test, partivo::frmMidiTest& form) {
                    pause(test, form);
                    form.CmdPlay->click();
                  },
                  false, true, true, false},
        StateCase{"Ended",
                  [](EditorTest& test, partivo::frmMidiTest& form) {
                    play(test, form);
                    ASSERT_TRUE(forms::waitUntil(
                        [&form] { return BASS_ChannelIsActive(form.chan) == BASS_ACTIVE_STOPPED; }, 60000));
                  },
                  false, true, true, false},
        StateCase{"Stopped",
                  [](EditorTest& test, partivo::frmMidiTest& form) {
                    play(test, form);
                    form.cmdStop->click();
                  },
                  false, false, false, true},
        StateCase{"OpenedANameThatIsNoMidiName",
                  [](EditorTest& test, partivo::frmMidiTest& form) {
                    openSong(test, form);
                    test.open(QStringLiteral("/nowhere/song.wav"));
                    EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_STOPPED) << "the earlier stream is gone";
                  },
                  false, false, false, true}),
    [](const testing::TestParamInfo<StateCase>& row) { return std::string(row.param.name); });

// ---- Play, pause and stop ----

class Transport : public EditorTest {
 protected:
  partivo::frmMidiTest& openAndPlay(double seconds = 180, std::uint32_t tempo = 700000) {
    partivo::frmMidiTest& form = window();
    open(testing_support::MidiFixture(480)
             .track()
             .tempo(tempo)
             .noteOn(0, 60, 100)
             .at(static_cast<std::uint64_t>(seconds * 1e6 / tempo * 480))
             .noteOff(0, 60)
             .save(folder_.file(QStringLiteral("song.mid"))));
    form.CmdPlay->click();
    return form;
  }
};

TEST_F(Transport, PlayStartsTheStreamAndReadsItsTempoWithoutWaiting) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
  partivo::frmMidiTest& form = window();
  open(testing_support::MidiFixture(480).track().tempo(700000).noteOn(0, 60, 100).after(4800).noteOff(0, 60).save(
      folder_.file(QStringLiteral("song.mid"))));
  form.SldVol->setSliderPosition(3);
  form.Sldtone->setValue(4);
  form.TxtTempo->setText(QStringLiteral("9"));
  const CallLog::Scope log;
  form.CmdPlay->click();

  EXPECT_TRUE(form.IsPlaying);
  EXPECT_FALSE(form.IsPaused);
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PLAYING);
  ASSERT_EQ(CallLog::callsOf("BASS_ChannelPlay").size(), 1U);
  EXPECT_EQ(CallLog::callsOf("BASS_ChannelPlay")[0].arguments, std::vector<std::int64_t>{0});
  EXPECT_TRUE(form.TimTps->isActive());
  EXPECT_TRUE(form.tmrMidiTest->isActive());
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(form.SoundFontHandle), 0.5F);
  EXPECT_EQ(form.SldVol->value(), 5);
  EXPECT_EQ(form.TextR->text(), QStringLiteral("5"));
  EXPECT_EQ(form.Sldtone->value(), 0);
  EXPECT_EQ(form.CurrentTempo, 700000);
  EXPECT_EQ(form.CurrentBpm, 85) << "60000000 / 700000 = 85.7, the fraction dropped";
  EXPECT_EQ(form.TxtBPM->text(), QStringLiteral("85"));
  EXPECT_EQ(form.TxtTempo->text(), QStringLiteral("0"));
}

TEST_F(Transport, PauseThenPlayResumesAndStopClearsBoth) {
  partivo::frmMidiTest& form = openAndPlay();
  form.CmdPause->click();
  EXPECT_TRUE(form.IsPaused);
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PAUSED);
  EXPECT_TRUE(form.CmdPause->isEnabled()) << "Pause stays enabled";

  form.CmdPlay->click();
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PLAYING);
  EXPECT_TRUE(form.IsPaused) << "resuming leaves the flag set";
  EXPECT_FALSE(form.CmdPlay->isEnabled());

  form.cmdStop->click();
  EXPECT_FALSE(form.IsPaused);
  EXPECT_FALSE(form.IsPlaying);
  open(folder_.file(QStringLiteral("song.mid")));
  form.CmdPlay->click();
  EXPECT_FALSE(form.IsPaused);
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PLAYING);
  EXPECT_LT(BASS_ChannelGetPosition(form.chan, BASS_POS_BYTE), 5 * kBytesPerSecond) << "from the beginning";
}

TEST_F(Transport, StopFreesTheStreamAndResetsTheControls) {
  partivo::frmMidiTest& form = openAndPlay();
  form.CmdTempo->setEnabled(true);
  form.cmdcopy->setEnabled(true);
  form.ChKwt->setEnabled(false);
  form.ChKwt->setChecked(true);
  form.Timer1->start();
  form.lblM->setText(QStringLiteral("01"));
  form.lblS->setText(QStringLiteral("02"));
  const HSTREAM stream = form.chan;
  form.cmdStop->click();

  EXPECT_EQ(form.chan, stream) << "the variable keeps the freed stream's number";
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), static_cast<QWORD>(-1));
  for (const QTimer* timer : {form.tmrMidiTest, form.TimTps, form.Timer1}) EXPECT_FALSE(timer->isActive());
  for (const QPushButton* button : {form.CmdTempo, form.cmdcopy, form.CmdPlay, form.cmdStop, form.CmdPause}) {
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  }
  for (const QPushButton* button : {form.CmdAs, form.CmdSave, form.btnConvert, form.cmdOpenFP}) {
    EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
  }
  EXPECT_TRUE(form.ChKwt->isEnabled());
  EXPECT_FALSE(form.ChKwt->isChecked());
  EXPECT_TRUE(form.Mmp3->isEnabled());
  EXPECT_TRUE(form.Mnuexit->isEnabled());
  EXPECT_TRUE(form.mnuconf->menuAction()->isEnabled());
  EXPECT_TRUE(form.cvmenu->menuAction()->isEnabled());
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("Open File"));
  EXPECT_EQ(form.lblM->text(), QStringLiteral("00"));
  EXPECT_EQ(form.lblS->text(), QStringLiteral("00"));
}

TEST_F(Transport, ReleasingTheSliderSeeksTwiceWithThePressTempoBetween) {
  partivo::frmMidiTest& form = openAndPlay(180, 700000);
  form.show();
  BASS_ChannelPause(form.chan);  // the thumb stays where the user leaves it
  const CallLog::Scope log;
  testing_support::dragThumbTo(form.sldPosition, 95);
  EXPECT_EQ(form.CurrentTempo, 700000);
  EXPECT_EQ(form.CurrentBpm, 86) << "the press rounds";
  EXPECT_EQ(form.TxtBPM->text(), QStringLiteral("85")) << "and shows the whole part";
  EXPECT_TRUE(form.tmrMidiTest->isActive());

  std::vector<LoggedCall> calls;
  for (const LoggedCall& call : CallLog::calls()) {
    if (call.function == "BASS_ChannelSetPosition" || call.function == "BASS_MIDI_StreamEvent") calls.push_back(call);
  }
  const std::int64_t target = 95 * kBytesPerSecond;
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0].function, "BASS_MIDI_StreamEvent");
  EXPECT_EQ(calls[0].arguments, (std::vector<std::int64_t>{0, MIDI_EVENT_TEMPO, 700000}));
  EXPECT_EQ(calls[1].arguments, (std::vector<std::int64_t>{target, BASS_POS_BYTE}));
  EXPECT_EQ(calls[2].arguments, (std::vector<std::int64_t>{0, MIDI_EVENT_TEMPO, 700000}));
  EXPECT_EQ(calls[3].arguments, (std::vector<std::int64_t>{target, BASS_POS_BYTE}));

  form.sldPosition->setValue(3);
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.sldPosition->value(), 95) << "the slider follows the playback from there";
}

TEST_F(Transport, AClickOnTheGrooveSeeksWhereTheSliderWent) {
  partivo::frmMidiTest& form = openAndPlay(180, 700000);
  form.show();
  BASS_ChannelPause(form.chan);
  form.sldPosition->setValue(20);
  bool timerStoppedAtPress = false;
  // The press stops the position timer until the release.
  QObject::connect(form.sldPosition, &QSlider::actionTriggered, &form,
                   [&] { timerStoppedAtPress = !form.tmrMidiTest->isActive(); });
  const CallLog::Scope log;
  testing_support::clickGrooveBeyondThumb(form.sldPosition);

  EXPECT_TRUE(timerStoppedAtPress);
  EXPECT_TRUE(form.tmrMidiTest->isActive());
  const std::int64_t target = form.sldPosition->value() * kBytesPerSecond;
  EXPECT_GT(form.sldPosition->value(), 20);
  const std::vector<LoggedCall> seeks = CallLog::callsOf("BASS_ChannelSetPosition");
  ASSERT_EQ(seeks.size(), 2U);
  for (const LoggedCall& seek : seeks) EXPECT_EQ(seek.arguments, (std::vector<std::int64_t>{target, BASS_POS_BYTE}));
}

TEST_F(Transport, ARealSongPlaysPausesSeeksAndStops) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
  partivo::frmMidiTest& form = window();
  form.show();
  open(testing_support::copyTestData(QStringLiteral("lindaamiga.mid"), folder_.path()));
  form.CmdPlay->click();
  EXPECT_EQ(form.CurrentTempo, 1000000) << "the song starts at 60 beats per minute";
  form.CmdPause->click();
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PAUSED);
  testing_support::dragThumbTo(form.sldPosition, 60);
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.sldPosition->value(), 60);
  form.CmdPlay->click();
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_PLAYING);
  form.cmdStop->click();
  EXPECT_EQ(BASS_ChannelIsActive(form.chan), BASS_ACTIVE_STOPPED);
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(Transport, TheSliderSeeksOnlyForMidiNames) {
  partivo::frmMidiTest& form = window();
  form.show();
  open(QStringLiteral("/nowhere/film.cdg"));
  QTest::mousePress(form.sldPosition, Qt::LeftButton);
  EXPECT_TRUE(form.tmrMidiTest->isActive()) << "a cdg name: the press does nothing at all";
  QTest::mouseRelease(form.sldPosition, Qt::LeftButton);

  open(QStringLiteral("/nowhere/song.wav"));
  const CallLog::Scope log;
  QTest::mousePress(form.sldPosition, Qt::LeftButton);
  EXPECT_FALSE(form.tmrMidiTest->isActive()) << "any other name: the press only stops the position timer";
  QTest::mouseRelease(form.sldPosition, Qt::LeftButton);
  EXPECT_FALSE(form.tmrMidiTest->isActive());
  EXPECT_TRUE(CallLog::calls().empty());
}

TEST_F(Transport, TheTimersShowThePositionAndTheClock) {
  partivo::frmMidiTest& form = openAndPlay();
  BASS_ChannelPause(form.chan);
  ASSERT_TRUE(BASS_ChannelSetPosition(form.chan, 125 * kBytesPerSecond + kBytesPerSecond / 2, BASS_POS_BYTE));
  form.TimTps_Timer();
  EXPECT_EQ(form.lblM->text(), QStringLiteral("02"));
  EXPECT_EQ(form.lblS->text(), QStringLiteral("06")) << "125.5 seconds round to the even neighbour";
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.sldPosition->value(), 126);

  form.cmdStop->click();
  form.sldPosition->setValue(7);
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.sldPosition->value(), 7) << "a freed stream leaves the slider where it is";
  form.TimTps_Timer();
  EXPECT_EQ(form.lblS->text(), QStringLiteral("00"));
}

TEST_F(Transport, TheBlinkTimerTogglesTheExtraLabel) {
  partivo::frmMidiTest& form = window();
  const bool hidden = form.LblExtr[0]->isHidden();
  form.Tmrlbl_Timer();
  EXPECT_EQ(form.LblExtr[0]->isHidden(), !hidden);
  form.Tmrlbl_Timer();
  EXPECT_EQ(form.LblExtr[0]->isHidden(), hidden);
}

// ---- SoundFont and volumes ----

struct VolumeCase {
  int step;
  float volume;
  const char* tenths;
};

class SoundFontVolume : public EditorTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundFontVolume, FallsAsTheStepRises) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
  partivo::frmMidiTest& form = window();
  form.SldVol->setSliderPosition(GetParam().step);  // as the user's drag does
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(form.SoundFontHandle), GetParam().volume);
  EXPECT_EQ(form.TextR->text(), QString::fromUtf8(GetParam().tenths));
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFontVolume,
                         testing::Values(VolumeCase{3, 0.7F, "7"}, VolumeCase{1, 0.9F, "9"},
                                         VolumeCase{10, 0.0F, "0"}));

TEST_F(Transport, ProgramMovesOfTheVolumeControlsAreNoUserScroll) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
  partivo::frmMidiTest& form = openAndPlay();
  const CallLog::Scope log;
  form.SldVol->setValue(2);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(form.SoundFontHandle), 0.5F);
  form.sldVolume->setSliderPosition(20);
  EXPECT_TRUE(CallLog::callsOf("BASS_ChannelSetAttribute").empty()) << "a MIDI song's stream volume stays";
}

class SoundFontReplacement : public EditorTest {
 protected:
  void SetUp() override {
    writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
    form_ = &window();
    form_->CmdSave->setEnabled(true);
    form_->btnConvert->setEnabled(true);
    form_->DrumListStale = false;
    original_ = form_->SoundFontHandle;
  }

  std::string fontName(HSOUNDFONT font) const {
    BASS_MIDI_FONTINFO info{};
    return BASS_MIDI_FontGetInfo(font, &info) ? info.name : "";
  }

  partivo::frmMidiTest* form_ = nullptr;
  HSOUNDFONT original_ = 0;
};

TEST_F(SoundFontReplacement, SwitchesThePlayingSongAndFreesTheOldFont) {
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 30));
  form_->CmdPlay->click();
  form_->SldVol->setValue(3);
  dialogs_->answerFile(writeSoundFont(QStringLiteral("other.sf2"), "Other Font"));
  form_->btnreplace->click();

  const forms::FileDialogRequest& request = dialogs_->fileRequests().back();
  EXPECT_EQ(request.title, QStringLiteral("Load SoundFonts"));
  EXPECT_EQ(request.filter, QStringLiteral("Soundfonts (sf2)|*.sf2"));
  EXPECT_EQ(request.flags, 0x81004);
  EXPECT_EQ(request.initialFolder, folder_.path()) << "where the default SoundFont lies";
  EXPECT_EQ(fontName(form_->SoundFontHandle), "Other Font");
  EXPECT_EQ(fontName(original_), "") << "the old font is freed";
  EXPECT_EQ(form_->SoundFontPath, folder_.file(QStringLiteral("other.sf2")));
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(form_->SoundFontHandle), 0.7F);
  EXPECT_TRUE(form_->DrumListStale);
  EXPECT_FALSE(form_->CmdSave->isEnabled());
  EXPECT_FALSE(form_->btnConvert->isEnabled());
  BASS_MIDI_FONT fonts[2]{};
  ASSERT_EQ(BASS_MIDI_StreamGetFonts(form_->chan, fonts, 2), 1U);
  EXPECT_EQ(fonts[0].font, form_->SoundFontHandle);
  EXPECT_EQ(fonts[0].preset, -1);
  ASSERT_EQ(BASS_MIDI_StreamGetFonts(0, fonts, 2), 1U);
  EXPECT_EQ(fonts[0].font, form_->SoundFontHandle);
  form_->tmrMidiTest_Timer();
  EXPECT_EQ(form_->LblSfont->text(), QStringLiteral("SoundFont: Other Font"));
}

TEST_F(SoundFontReplacement, AFileThatCannotLoadKeepsTheOldFontAndSaysSo) {
  QFile bad(folder_.file(QStringLiteral("bad.sf2")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("RIFF-nonsense");
  bad.close();
  dialogs_->answerFile(bad.fileName());
  dialogs_->answerMessage();
  form_->btnreplace->click();

  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't load the SoundFont ")));
  EXPECT_TRUE(dialogs_->messages()[0].text.contains(QStringLiteral("\r\n\r\nBASS error code: ")));
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Error"));
  EXPECT_EQ(form_->SoundFontHandle, original_);
  EXPECT_EQ(fontName(original_), "Default Font");
  EXPECT_TRUE(form_->SoundFontPath.isEmpty());
}

TEST_F(SoundFontReplacement, ACancelOnlyMarksTheDrumListAndDisablesTwoButtons) {
  dialogs_->cancelFile();
  form_->btnreplace->click();
  EXPECT_EQ(form_->SoundFontHandle, original_);
  EXPECT_EQ(fontName(original_), "Default Font");
  EXPECT_TRUE(form_->DrumListStale);
  EXPECT_FALSE(form_->CmdSave->isEnabled());
  EXPECT_FALSE(form_->btnConvert->isEnabled());
}

}  // namespace
}  // namespace editor_testing
