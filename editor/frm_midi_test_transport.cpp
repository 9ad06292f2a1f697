// Play, pause and stop, the position slider, the position and clock timers.

#include "common/elided_caption.h"
#include "editor/app_texts.h"
#include "editor/beats.h"
#include "editor/file_names.h"
#include "editor/frm_midi_test.h"
#include "editor/soundfont_volume.h"
#include "platform/forms/codepage.h"
#include "platform/forms/rounding.h"
#include "platform/forms/waits.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <optional>

namespace partivo {
namespace {

constexpr QWORD kNoPosition = static_cast<QWORD>(-1);

// The stream's position in seconds; none once the stream is gone.
std::optional<double> positionSeconds(HSTREAM stream) {
  const QWORD bytes = BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
  if (bytes == kNoPosition) return std::nullopt;
  const double seconds = BASS_ChannelBytes2Seconds(stream, bytes);
  if (seconds < 0) return std::nullopt;
  return seconds;
}

// The song's own tempo at the playing position, in microseconds per quarter note; 0 or less
// when the stream has none to tell.
std::int32_t streamTempo(HSTREAM stream) {
  return static_cast<std::int32_t>(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_TEMPO));
}

bool isCdgName(const QString& name) { return name.endsWith(QStringLiteral("cdg"), Qt::CaseInsensitive); }

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

void frmMidiTest::CmdPlay_Click() {
  tmrMidiTest->start();
  if (IsPaused) {
    CmdPlay->setEnabled(false);
    BASS_ChannelPlay(chan, kFalse);
    return;
  }
  IsPlaying = true;
  Mnuexit->setEnabled(false);
  TimTps->start();
  BASS_ChannelPlay(chan, kFalse);
  forms::doEvents();
  BASS_MIDI_FontSetVolume(SoundFontHandle, soundFontVolumeOf(kDefaultVolumeStep));
  SldVol->setValue(kDefaultVolumeStep);
  TextR->setText(QString::number(volumeTenthsOf(kDefaultVolumeStep)));
  Sldtone->setValue(0);
  CurrentTempo = streamTempo(chan);
  if (CurrentTempo > 0) CurrentBpm = static_cast<std::int16_t>(wholeBeatsPerMinute(CurrentTempo));
  TxtTempo->setText(QStringLiteral("0"));
  TxtBPM->setText(QString::number(CurrentBpm));
  CmdPause->setEnabled(true);
  cmdStop->setEnabled(true);
  CmdPlay->setEnabled(false);
  readfile();
}

void frmMidiTest::CmdPause_Click() {
  IsPaused = true;
  BASS_ChannelPause(chan);
  CmdPlay->setEnabled(true);
}

void frmMidiTest::cmdStop_Click() {
  tmrMidiTest->stop();
  CmdTempo->setEnabled(false);
  cmdcopy->setEnabled(false);
  CmdAs->setEnabled(true);
  CmdSave->setEnabled(true);
  ChKwt->setEnabled(true);
  ChKwt->setChecked(false);
  Mmp3->setEnabled(true);
  common::setElidedCaption(cmdOpenFP, kOpenCaption);
  CmdPlay->setEnabled(false);
  lblS->setText(QStringLiteral("00"));
  lblM->setText(QStringLiteral("00"));
  TimTps->stop();
  Timer1->stop();
  IsPaused = false;
  IsPlaying = false;
  mnuconf->menuAction()->setEnabled(true);
  cvmenu->menuAction()->setEnabled(true);
  Mnuexit->setEnabled(true);
  BASS_StreamFree(chan);
  btnConvert->setEnabled(true);
  cmdOpenFP->setEnabled(true);
  cmdStop->setEnabled(false);
  CmdPause->setEnabled(false);
}

void frmMidiTest::sldPosition_MouseDown() {
  if (isCdgName(CurrentFileName)) return;
  tmrMidiTest->stop();
  if (!IsMidiName(CurrentFileName)) return;
  CurrentTempo = streamTempo(chan);
  if (CurrentTempo <= 0) return;
  CurrentBpm = forms::toInteger(kMicrosecondsPerMinute / CurrentTempo);
  BASS_MIDI_StreamEvent(chan, 0, MIDI_EVENT_TEMPO, static_cast<DWORD>(CurrentTempo));
  TxtBPM->setText(QString::number(wholeBeatsPerMinute(CurrentTempo)));
}

void frmMidiTest::sldPosition_MouseUp() {
  if (isCdgName(CurrentFileName) || !IsMidiName(CurrentFileName)) return;
  const QWORD position = BASS_ChannelSeconds2Bytes(chan, sldPosition->value());
  BASS_ChannelSetPosition(chan, position, BASS_POS_BYTE);
  tmrMidiTest->start();
  // The tempo read at the press; the stream has none to take when that read failed.
  if (CurrentTempo > 0) BASS_MIDI_StreamEvent(chan, 0, MIDI_EVENT_TEMPO, static_cast<DWORD>(CurrentTempo));
  BASS_ChannelSetPosition(chan, position, BASS_POS_BYTE);
}

void frmMidiTest::tmrMidiTest_Timer() {
  if (chan == 0) return;
  if (const auto seconds = positionSeconds(chan)) sldPosition->setValue(forms::toLong(*seconds));
  BASS_MIDI_FONTINFO info{};
  LblSfont->setText(BASS_MIDI_FontGetInfo(SoundFontHandle, &info) != kFalse
                        ? QStringLiteral("SoundFont: ") + forms::fromAnsi(info.name)
                        : QStringLiteral("no soundfont"));
}

void frmMidiTest::TimTps_Timer() {
  const auto seconds = positionSeconds(chan);
  if (!seconds) return;
  const std::int32_t whole = forms::toLong(*seconds);
  lblM->setText(twoDigits(whole / 60));
  lblS->setText(twoDigits(whole % 60));
}

void frmMidiTest::Tmrlbl_Timer() { LblExtr[0]->setHidden(!LblExtr[0]->isHidden()); }

}  // namespace partivo
