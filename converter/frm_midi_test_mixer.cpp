// The 16 channel strips: mute, solo, volume, pan, reverb, chorus and transposition, the resets
// of a new song, and the channel scan that presets the strips from the song file.

#include "converter/channel_scan.h"
#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "converter/live_events.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/waits.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <optional>

namespace sondrel {
namespace {

// The volume slider's bottom, where the channel is silent: the volume sent is this minus the value.
constexpr int kSilentPosition = 127;
constexpr std::int16_t kCentrePan = 64;
constexpr std::int16_t kStripPreset = 2;
constexpr DWORD kNoTransposition = 100;
constexpr int kLowestCompressorGain = 2;
constexpr int kSongTempo = 10;  // the tempo slider's own-tempo position
const QString kDrumsName = QStringLiteral("drums");

// The strips are preset once the song's opening second has played, so that the song's own
// opening settings do not override them; a stream that stops playing ends the wait.
constexpr double kSongOpeningSeconds = 1.0;
constexpr int kSongOpeningTimeoutMs = 3000;

void waitForSongOpening() {
  const HSTREAM stream = modMidiTest::chan;
  const QWORD opening = BASS_ChannelSeconds2Bytes(stream, kSongOpeningSeconds);
  forms::waitUntil(
      [&] {
        if (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING) return true;
        const QWORD position = BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
        return position != static_cast<QWORD>(-1) && position >= opening;
      },
      kSongOpeningTimeoutMs);
}

DWORD volumeShownBy(const QSlider* volume) { return static_cast<DWORD>(kSilentPosition - volume->value()); }

std::optional<QByteArray> readWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

}  // namespace

void frmMidiTest::ZeroVariables() {
  for (std::size_t c = 0; c < ChannelState.size(); ++c) {
    ChannelRecord& record = ChannelState[c];
    record.Pan = kCentrePan;
    record.UsedChannel = -1;
    record.Program = 0;
    record.LoadState = 0;
    record.FileVolume = 0;
    record.ProgramSet = 0;
    record.VolumeSet = 0;
    Slider2[c]->setValue(0);
    Slider2[c]->setEnabled(false);
    Label2[c]->setEnabled(true);
    Check1[c]->setChecked(false);
  }
  lblPitch->setText(QStringLiteral("0"));
  TextR->setText(QStringLiteral("5"));
  for (QSlider* band : sldEQ) band->setValue(0);
}

void frmMidiTest::Clear() {
  dropChannelFonts();
  for (std::size_t c = 0; c < StoneSingle.size(); ++c) {
    LblPit[c]->setText(QStringLiteral("0"));
    StoneSingle[c]->setValue(0);
  }
  FontCount = 0;
  CmdVqr->setEnabled(false);
  CmdMulti->setEnabled(false);
  SongBytes.clear();
  MidiPath.clear();
  // Selecting "NoKar" runs its handler (which ends a live capture) also when it was selected
  // already, where the button reports no change.
  const bool noKaraokeAlready = OptK[0]->isChecked();
  OptK[0]->setChecked(true);
  if (noKaraokeAlready) OptK_Click(0);
  OptK[1]->setChecked(false);
  OptK[2]->setChecked(false);
  DrumKitChosen = false;
  chkPhaser->setChecked(false);
  sldPhaser[1]->setValue(kLowestCompressorGain);
  modMidiTest::TempoScale = 1.0F;
  lblBPM->setText(QStringLiteral("0"));
  sldTempo->setValue(kSongTempo);
}

void frmMidiTest::ReadFile() {
  waitForSongOpening();
  const std::optional<QByteArray> bytes = readWholeFile(MidiPath);
  if (!bytes) {
    forms::MsgBox(QStringLiteral("Can't read the channels of ") + QFileInfo(MidiPath).fileName() +
                      QStringLiteral(": the mixer is not preset from the song."),
                  forms::vbExclamation);
    return;
  }
  SongBytes = *bytes;
  scanChannels(SongBytes, ChannelState);
  for (std::size_t c = 0; c < ChannelState.size(); ++c) {
    ChannelRecord& record = ChannelState[c];
    record.ProgramSet = 0;
    record.VolumeSet = 0;
    if (record.UsedChannel < 0) {
      Slider2[c]->setEnabled(false);
      Slider2[c]->setValue(kSilentPosition);
    } else {
      Slider2[c]->setValue(record.FileVolume);
      Slider4[c]->setValue(record.Pan);
      Slider4[c]->setEnabled(true);
      record.LoadState = kStripPreset;
      Slider1[c]->setValue(record.Chorus);
      Slider3[c]->setValue(record.Reverb);
      descrizionestrumenti(record.Program);
      Label3[c]->setText(InstrumentName);
      // Switching the channel on turns its volume slider the right way up and sends the song's
      // volume, also when the box was ticked before the song played.
      if (Check1[c]->isChecked()) {
        Check1_Click(static_cast<std::int16_t>(c));
      } else {
        Check1[c]->setChecked(true);
      }
      Check1[c]->setEnabled(true);
      Option1[c]->setEnabled(true);
      Option1[c]->setChecked(false);
    }
    forms::doEvents();
  }
}

void frmMidiTest::Check1_Click(std::int16_t Index) {
  const auto c = static_cast<std::size_t>(Index);
  QSlider* volume = Slider2[c];
  if (Check1[c]->isChecked()) {
    // The song's own volume comes back, not the user's last setting.
    volume->setValue(kSilentPosition - ChannelState[c].FileVolume);
    volume->setEnabled(true);
  } else {
    volume->setValue(kSilentPosition);
    volume->setEnabled(false);
  }
  sendLiveEvent(Index, MIDI_EVENT_VOLUME, volumeShownBy(volume));
  ChannelState[c].VolumeSet = -1;
}

void frmMidiTest::Label2_Click(std::int16_t Index) {
  if (!Check1[static_cast<std::size_t>(Index)]->isChecked()) return;
  if (!SoloOn) {
    for (int j = 0; j < kChannelCount; ++j) {
      if (j == Index) continue;
      sendLiveEvent(j, MIDI_EVENT_VOLUME, 0);
      Label2[static_cast<std::size_t>(j)]->setEnabled(false);
    }
    SoloOn = true;
    return;
  }
  // A muted channel stays silent: its slider stands at the bottom.
  for (int j = 0; j < kChannelCount; ++j) {
    sendLiveEvent(j, MIDI_EVENT_VOLUME, volumeShownBy(Slider2[static_cast<std::size_t>(j)]));
    Label2[static_cast<std::size_t>(j)]->setEnabled(true);
  }
  SoloOn = false;
}

void frmMidiTest::Slider2_Change(std::int16_t Index) {
  const auto c = static_cast<std::size_t>(Index);
  descrizionestrumenti(static_cast<std::uint8_t>(ChannelState[c].Program));
  if (ChannelState[c].UsedChannel == kDrumChannel + 1) InstrumentName = kDrumsName;
  Label3[c]->setText(InstrumentName);
  sendLiveEvent(Index, MIDI_EVENT_VOLUME, volumeShownBy(Slider2[c]));
  ChannelState[c].VolumeSet = -1;
  forms::doEvents();
}

void frmMidiTest::Slider4_Change(std::int16_t Index) {
  sendLiveEvent(Index, MIDI_EVENT_PAN, static_cast<DWORD>(Slider4[static_cast<std::size_t>(Index)]->value()));
}

void frmMidiTest::Slider3_Change(std::int16_t Index) {
  sendLiveEvent(Index, MIDI_EVENT_REVERB, static_cast<DWORD>(Slider3[static_cast<std::size_t>(Index)]->value()));
}

void frmMidiTest::Slider1_Change(std::int16_t Index) {
  sendLiveEvent(Index, MIDI_EVENT_CHORUS, static_cast<DWORD>(Slider1[static_cast<std::size_t>(Index)]->value()));
}

DWORD frmMidiTest::channelTranspose(int channel) const {
  return static_cast<DWORD>(static_cast<int>(kNoTransposition) - Sldtone->value() -
                            StoneSingle[static_cast<std::size_t>(channel)]->value());
}

// Every channel but the drum channel keeps its own shift on top of the global one.
void frmMidiTest::Sldtone_Change() {
  for (int c = 0; c < kChannelCount; ++c) {
    if (c != kDrumChannel) sendLiveEvent(c, MIDI_EVENT_TRANSPOSE, channelTranspose(c));
  }
  lblPitch->setText(QString::number(-Sldtone->value()));
}

void frmMidiTest::StoneSingle_Change(std::int16_t Index) {
  if (Index == kDrumChannel) return;
  sendLiveEvent(Index, MIDI_EVENT_TRANSPOSE, channelTranspose(Index));
  const auto c = static_cast<std::size_t>(Index);
  LblPit[c]->setText(QString::number(-StoneSingle[c]->value()));
}

void frmMidiTest::LblPit_Click(std::int16_t Index) { StoneSingle[static_cast<std::size_t>(Index)]->setValue(0); }

void frmMidiTest::lblPitch_Click() { Sldtone->setValue(0); }

}  // namespace sondrel
