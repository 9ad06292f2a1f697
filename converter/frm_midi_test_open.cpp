// Opening a song: the window is reset for it, the previous song's hand-off files go, the song's
// stream is created with its length, format, SoundFont, equaliser and syncs.

#include "converter/frm_midi_test.h"
#include "common/elided_caption.h"
#include "converter/handoff_files.h"
#include "converter/lyric_capture.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/rounding.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace sondrel {
namespace {

using modMidiTest::chan;

constexpr DWORD kOpenedSongRate = 44100;
constexpr int kSecondsPerMinute = 60;
// Bytes 9 and 10 of a Standard MIDI File: the header's format word, high byte first.
constexpr qint64 kFormatWordEnd = 10;

forms::FileDialogRequest songDialog() {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Open;
  request.title = QStringLiteral("Load Midifile");
  request.filter = QStringLiteral("MIDI files (mid/midi/kar)|*.mid;*.midi;*.kar");
  request.flags = forms::OFN_EXPLORER | forms::OFN_FILEMUSTEXIST | forms::OFN_HIDEREADONLY;
  return request;
}

void* markTypeAsUser(DWORD type) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(type)); }

}  // namespace

void frmMidiTest::cmdOpenFP_Click() {
  Module1::emptyCapture();
  Clear();
  Stopped = false;
  Qorv->setEnabled(true);
  Playing = false;
  Text2->clear();
  KillTemp();
  ZeroVariables();
  if (Paused) {
    // Closing the device frees the paused stream with everything else on it.
    Paused = false;
    BASS_Free();
    modMidiTest::forgetStream();
    PerPausa();
  }
  // The previous song cannot be played again from here on; its stream goes now.
  modMidiTest::freeStream(chan);
  btnConvert->setEnabled(false);
  cmdsave->setEnabled(false);
  btnreplace->setEnabled(true);
  tmrMidiTest->start();
  Sldtone->setValue(0);
  WaveRendered = false;

  const forms::FileDialogResult answer = forms::dialogs().fileDialog(songDialog());
  if (answer.cancelled) {
    CmdPlay->setEnabled(false);
    cmdStop->setEnabled(false);
    return;
  }
  MidiPath = answer.fileName;
  chan = createSongStream(BASS_MIDI_DECAYEND, kOpenedSongRate);
  if (chan == 0) {
    common::setElidedCaption(cmdOpenFP, QStringLiteral("click here to open a file & play it..."));
    Error_(QStringLiteral("Can't play the file"));
    CmdPlay->setEnabled(false);
    cmdStop->setEnabled(false);
    return;
  }
  common::setElidedCaption(cmdOpenFP, GetFileName(MidiPath));
  TipoFile();
  Font_General();
  Mmp3->setEnabled(true);
  const int seconds = showSongLength();
  lblTime->setText(QStringLiteral("Time: %1:%2")
                       .arg(seconds / kSecondsPerMinute)
                       .arg(seconds % kSecondsPerMinute, 2, 10, QLatin1Char('0')));
  chkEqualizer_Click();
  clearLyricDisplay();
  installEndSync();
  // The lyric procedure is installed when playback starts, in the karaoke mode chosen by then.
  CmdPlay->setEnabled(true);
  modMidiTest::SetTempo(true);
  installTempoSyncs();
}

HSTREAM frmMidiTest::createSongStream(DWORD flags, DWORD freq) const {
  return BASS_MIDI_StreamCreateFile(kFalse, MidiPath.utf16(), 0, 0, flags | BASS_UNICODE, freq);
}

int frmMidiTest::showSongLength() {
  const double seconds = BASS_ChannelBytes2Seconds(chan, BASS_ChannelGetLength(chan, BASS_POS_BYTE));
  const int wholeSeconds = seconds > 0 ? forms::toLong(seconds) : 0;
  sldPosition->setMaximum(wholeSeconds);
  sldPosition->setValue(0);
  return wholeSeconds;
}

void frmMidiTest::installEndSync() { BASS_ChannelSetSync(chan, BASS_SYNC_END, 0, &modMidiTest::EndSync, nullptr); }

void frmMidiTest::installLyricSync() {
  const DWORD markType = modMidiTest::lyricMarkType(chan);
  if (markType == 0) return;
  const DWORD syncType = markType == BASS_MIDI_MARK_LYRIC ? BASS_SYNC_MIDI_LYRIC : BASS_SYNC_MIDI_TEXT;
  SYNCPROC* procedure = Qorv->isChecked() ? &modMidiTest::LyricSyncLrc : &modMidiTest::LyricSync;
  BASS_ChannelSetSync(chan, syncType, 0, procedure, markTypeAsUser(markType));
}

void frmMidiTest::installTempoSyncs() {
  constexpr DWORD kAtMixTime = BASS_SYNC_MIXTIME;
  BASS_ChannelSetSync(chan, kAtMixTime | BASS_SYNC_MIDI_EVENT, MIDI_EVENT_TEMPO, &modMidiTest::TempoSync, nullptr);
  BASS_ChannelSetSync(chan, kAtMixTime | BASS_SYNC_SETPOS, 0, &modMidiTest::TempoSync, nullptr);
}

void frmMidiTest::KillTemp() {
  backgroundEncode_.reset();  // its render is deleted too
  for (const QString& name : {kRenderedWaveFile, kNormalisedWaveFile, kHandoffLyricsFile, kHandoffMp3File}) {
    QFile::remove(handoffFilePath(name));  // a file that is missing or cannot go stays as it is
  }
}

void frmMidiTest::TipoFile() {
  QFile song(MidiPath);
  const QByteArray header = song.open(QIODevice::ReadOnly) ? song.read(kFormatWordEnd) : QByteArray();
  if (header.size() < kFormatWordEnd) {
    Label7->clear();
    return;
  }
  MidiFormat = static_cast<std::uint16_t>(static_cast<unsigned char>(header[8]) << 8 |
                                          static_cast<unsigned char>(header[9]));
  Label7->setText(QString::number(MidiFormat));
}

QString frmMidiTest::GetFileName(const QString& fp) { return fp.mid(fp.lastIndexOf(u'/') + 1); }

QString frmMidiTest::RPP(const QString& fp) {
  // An empty folder stays empty: a name added to it then stays relative to the current folder.
  return fp.isEmpty() || fp.endsWith(u'/') ? fp : fp + u'/';
}

}  // namespace sondrel
