// The transport: Play, Pause and Stop, the position slider and its seek, the tempo slider, the
// position timer, and the fresh stream that playing again after Stop needs.

#include "common/elided_label.h"
#include "common/slider_gesture.h"
#include "converter/frm_midi_test.h"
#include "converter/live_events.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/codepage.h"
#include "platform/forms/rounding.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <utility>
#include <vector>

namespace sondrel {
namespace {

using modMidiTest::chan;

constexpr float kPlaybackFontVolume = 0.5F;
constexpr int kPlaybackVolumeStep = 5;
constexpr int kMaximumVolume = 127;
// The tempo slider: the song plays at (kTempoSpan - value) / 20 of its own speed.
constexpr int kTempoSpan = 30;
constexpr int kPercentPerTempoStep = 5;
constexpr double kMicrosecondsPerMinute = 60000000.0;

}  // namespace

void frmMidiTest::connectOpenAndTransport() {
  connect(cmdOpenFP, &QPushButton::clicked, this, &frmMidiTest::cmdOpenFP_Click);
  connect(CmdPlay, &QPushButton::clicked, this, &frmMidiTest::CmdPlay_Click);
  connect(Command1, &QPushButton::clicked, this, &frmMidiTest::Command1_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmMidiTest::cmdStop_Click);
  common::onSliderPressAndRelease(
      sldPosition, [this] { sldPosition_MouseDown(); }, [this] { sldPosition_MouseUp(); });
  connect(sldTempo, &QSlider::actionTriggered, this, &frmMidiTest::sldTempo_Scroll);
  connect(tmrMidiTest, &QTimer::timeout, this, &frmMidiTest::tmrMidiTest_Timer);
}

void frmMidiTest::CmdPlay_Click() {
  Playing = true;
  Mmp3->setEnabled(false);
  Mnuexit->setEnabled(false);
  if (!Stopped) {
    // The first playback of the opened stream follows its lyrics in the mode chosen by now.
    if (!Paused) installLyricSync();
    BASS_ChannelPlay(chan, kFalse);
    BASS_MIDI_FontSetVolume(MainFont, kPlaybackFontVolume);
    SldVol->setValue(kPlaybackVolumeStep);
    TextR->setText(QString::number(kPlaybackVolumeStep));
  }
  if (Paused) return;  // a resume changes nothing else
  if (!Stopped) Command1->setEnabled(true);
  cmdStop->setEnabled(true);
  CmdPlay->setEnabled(false);
  cmdOpenFP->setEnabled(false);
  if (!Stopped) {
    ReadFile();
    return;
  }
  btnConvert->setEnabled(false);
  cmdsave->setEnabled(false);
  BASS_Free();
  modMidiTest::forgetStream();
  PerPausa();
  Modify();
}

void frmMidiTest::Command1_Click() {
  Paused = true;
  BASS_ChannelPause(chan);
  CmdPlay->setEnabled(true);
}

void frmMidiTest::cmdStop_Click() {
  Mmp3->setEnabled(false);
  Paused = false;
  Playing = false;
  Stopped = true;
  mnuconf->menuAction()->setEnabled(true);
  Mnuexit->setEnabled(true);
  modMidiTest::freeStream(chan);
  for (QPushButton* button : {btnConvert, cmdOpenFP, cmdsave, CmdPlay}) button->setEnabled(true);
  for (QPushButton* button : {cmdStop, btnreplace, Command1}) button->setEnabled(false);
  writeCapturedLyrics();
}

// The song again from its start on a new stream, which gets everything the window shows (mixer,
// equaliser, compressor, tempo) and all its syncs before it plays its first event.
void frmMidiTest::Modify() {
  tmrMidiTest->start();
  chan = createSongStream(BASS_STREAM_AUTOFREE, 0);
  if (chan == 0) {
    Error_(QStringLiteral("Can't play the file"));
    return;
  }
  showSongLength();
  chkEqualizer_Click();
  if (chkPhaser->isChecked()) chkPhaser_Click();
  clearLyricDisplay();
  installEndSync();
  installLyricSync();
  modMidiTest::SetTempo(true);
  installTempoSyncs();
  btnreplace->setEnabled(false);
  sendMixerSettings();
  modMidiTest::resendMixerAtFirstNote(chan);
  BASS_ChannelPlay(chan, kFalse);
}

void frmMidiTest::sendMixerSettings() {
  std::vector<modMidiTest::MixerSetting> settings;
  const auto add = [&settings](int ch, DWORD event, int value) {
    settings.push_back({static_cast<DWORD>(ch), event, static_cast<DWORD>(value)});
  };
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const auto c = static_cast<std::size_t>(ch);
    add(ch, MIDI_EVENT_REVERB, Slider3[c]->value());
    add(ch, MIDI_EVENT_PAN, Slider4[c]->value());
    add(ch, MIDI_EVENT_CHORUS, Slider1[c]->value());
    if (!CkPg->isChecked()) {
      add(ch, MIDI_EVENT_VOLUME, kMaximumVolume - Slider2[c]->value());
      add(ch, MIDI_EVENT_PROGRAM, ChannelState[c].Program);
    }
    if (ch != kDrumChannel) add(ch, MIDI_EVENT_TRANSPOSE, static_cast<int>(channelTranspose(ch)));
    if (!Check1[c]->isChecked()) add(ch, MIDI_EVENT_VOLUME, 0);
  }
  modMidiTest::sendMixer(chan, std::move(settings));
}

void frmMidiTest::sldPosition_MouseDown() {
  // While the lyrics are captured the thumb follows the song and cannot seek.
  if (!Qorv->isChecked()) tmrMidiTest->stop();
}

void frmMidiTest::sldPosition_MouseUp() {
  if (Qorv->isChecked()) return;
  BASS_ChannelSetPosition(chan, BASS_ChannelSeconds2Bytes(chan, sldPosition->value()), BASS_POS_BYTE);
  // A seek brings back the file's own programs.
  for (int ch = 0; ch < kChannelCount; ++ch) {
    sendLiveEvent(ch, MIDI_EVENT_PROGRAM, static_cast<DWORD>(ChannelState[static_cast<std::size_t>(ch)].Program));
  }
  clearLyricDisplay();
  tmrMidiTest->start();
}

void frmMidiTest::sldTempo_Scroll() {
  // Called as the slider moves, before its value follows the thumb.
  const int value = sldTempo->sliderPosition();
  const int maximum = sldTempo->maximum();
  modMidiTest::TempoScale = static_cast<float>(static_cast<double>(maximum) / (kTempoSpan - value));
  modMidiTest::SetTempo(false);
  const QString speedChange = QString::number(kPercentPerTempoStep * (maximum / 2 - value)) + u'%';
  sldTempo->setToolTip(speedChange);
  if (sldTempo->isSliderDown()) QToolTip::showText(QCursor::pos(), speedChange, sldTempo);
}

void frmMidiTest::tmrMidiTest_Timer() {
  if (chan != 0) {
    const double quarterMicroseconds = static_cast<double>(modMidiTest::TempoScale) * modMidiTest::SongTempo;
    if (quarterMicroseconds > 0) {
      lblBPM->setText(QString::number(kMicrosecondsPerMinute / quarterMicroseconds, 'f', 1));
    }
  }
  const QWORD position = BASS_ChannelGetPosition(chan, BASS_POS_BYTE);
  const double seconds = position == static_cast<QWORD>(-1) ? 0 : BASS_ChannelBytes2Seconds(chan, position);
  sldPosition->setValue(seconds > 0 ? forms::toLong(seconds) : 0);
  BASS_MIDI_FONTINFO info{};
  LblSfont->setText(BASS_MIDI_FontGetInfo(MainFont, &info) && info.name != nullptr
                        ? QStringLiteral("SoundFont: ") + forms::fromAnsi(info.name)
                        : QStringLiteral("no soundfont"));
}

}  // namespace sondrel
