// Rendering the song into "newwave.wav": a decoding stream of the song with the window's
// SoundFonts, effects and mixer, pulled block by block, the window kept alive between blocks.

#include "converter/confirmation.h"
#include "converter/frm_midi_test.h"
#include "converter/lyric_lines_label.h"
#include "converter/save_dialog.h"
#include "converter/handoff_files.h"
#include "converter/live_events.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/wait_cursor.h"
#include "converter/wave_file.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/rounding.h"
#include "platform/forms/waits.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <initializer_list>
#include <vector>

namespace sondrel {
namespace {

using modMidiTest::chan;

// At most this much audio per block: the mixer is applied again and the window runs between two.
constexpr DWORD kRenderBlockBytes = 20000;
constexpr DWORD kNoData = static_cast<DWORD>(-1);
constexpr int kSecondsPerMinute = 60;
constexpr std::int32_t kEveryPreset = -1;
// The default set for streams created later always gets this many entries.
constexpr DWORD kDefaultSetEntries = 16;

WaveFormat waveFormatOf(HSTREAM stream) {
  BASS_CHANNELINFO info{};
  BASS_ChannelGetInfo(stream, &info);
  return {static_cast<std::uint16_t>(info.chans), info.freq,
          static_cast<std::uint16_t>((info.flags & BASS_SAMPLE_8BITS) != 0 ? 8 : 16)};
}

QString songTimeText(int seconds) {
  return QStringLiteral("Time: %1:%2")
      .arg(seconds / kSecondsPerMinute)
      .arg(seconds % kSecondsPerMinute, 2, 10, QLatin1Char('0'));
}

void reportFailure(const QString& what) { forms::MsgBox(what, forms::vbExclamation); }

// The file the render writes, with the bytes it holds so far.
QString streamingText(const WaveFile& file) {
  return QStringLiteral("Streaming file: %1 [%2 bytes]").arg(kRenderedWaveFile).arg(kWaveHeaderSize + file.dataLength());
}

// What a render holds while it runs; the window reaches its file through renderFile.
class RunningRender {
 public:
  RunningRender(WaveFile*& renderFile, bool& running, HSTREAM stream)
      : renderFile_(renderFile), running_(running), stream_(stream) {
    renderFile_ = &file;
    running_ = true;
  }
  ~RunningRender() {
    renderFile_ = nullptr;
    running_ = false;
    // The ended decoding stream is of no further use; chan keeps its (now rejected) handle.
    modMidiTest::freeStream(stream_);
  }
  RunningRender(const RunningRender&) = delete;
  RunningRender& operator=(const RunningRender&) = delete;

  WaveFile file;

 private:
  WaveFile*& renderFile_;
  bool& running_;
  HSTREAM stream_;
};

}  // namespace

void frmMidiTest::btnConvert_Click() {
  if (!startConfirmed(QStringLiteral("Midi To Wave "))) return;
  WaveRendered = true;
  lblLyrics->clear();
  CmdPlay->setEnabled(false);
  mnuconf->menuAction()->setEnabled(false);
  Mnuexit->setEnabled(false);
  for (QWidget* control : std::initializer_list<QWidget*>{btnConvert, cmdOpenFP, ChTrk, btnreplace, cmdsave}) {
    control->setEnabled(false);
  }
  tmrMidiTest->stop();
  LblExtr[1]->show();
  if (MultiFontMode) btnConvert->setEnabled(true);

  bool rendered = false;
  {
    const forms::WaitCursor busy;
    rendered = renderSong(false);
  }
  if (rendered) {
    forms::MsgBox(QStringLiteral("Midi to Wave Done!"), forms::vbOKOnly, QStringLiteral("Fast Brevanto KARAOKE"));
  } else {
    WaveRendered = false;  // nothing for the conversion run to encode
  }
  lblPos->clear();
  cmdOpenFP->setEnabled(true);
  mnuconf->menuAction()->setEnabled(true);
  Mnuexit->setEnabled(true);
  ChTrk->setEnabled(true);
  LblExtr[1]->hide();
  if (rendered) SaveWave();
}

bool frmMidiTest::MidiMp3() {
  for (QWidget* control : std::initializer_list<QWidget*>{btnConvert, cmdOpenFP, ChTrk, btnreplace}) {
    control->setEnabled(false);
  }
  bool rendered = false;
  {
    const forms::WaitCursor busy;
    rendered = renderSong(true);
  }
  lblPos->clear();
  return rendered;
}

bool frmMidiTest::WaveCnt() {
  // The song opened last, whatever name the dialogs used since hold.
  chan = createSongStream(BASS_STREAM_DECODE, 0);
  if (chan == 0) {
    Error_(QStringLiteral("Can't play the file"));
    return false;
  }
  WaveLength = static_cast<std::int32_t>(BASS_ChannelGetLength(chan, BASS_POS_BYTE));
  applyRenderFonts();
  SldVol_Scroll();
  chkEqualizer_Click();
  if (WaveLength != 0) {
    lblTime->setText(songTimeText(forms::toLong(BASS_ChannelBytes2Seconds(chan, static_cast<QWORD>(WaveLength)))));
  }
  lblPos->setText(QStringLiteral("Pos:"));
  return true;
}

void frmMidiTest::applyRenderFonts() {
  const bool drumChannelHasFont = ChannelHasFont[kDrumChannel];
  const auto drumSlot = static_cast<std::size_t>(ChannelFontSlot[kDrumChannel]);
  const auto count = static_cast<std::size_t>(FontCount);
  for (std::size_t slot = 0; slot < count; ++slot) {
    // The drum channel's own SoundFont keeps the drum-bank entry it was given.
    if (drumChannelHasFont && slot == drumSlot) continue;
    FontList[slot] = {ChannelFonts[slot], ChannelPresets[slot], 0};
  }
  FontList[count] = {MainFont, kEveryPreset, 0};
  BASS_MIDI_StreamSetFonts(0, FontList.data(), kDefaultSetEntries);
  BASS_MIDI_StreamSetFonts(chan, FontList.data(), static_cast<DWORD>(count + 1));
}

bool frmMidiTest::startConfirmed(const QString& title) {
  // The multi-SoundFont mode keeps the Wave button enabled during a render: a second one is refused.
  if (renderRunning_ || !userConfirms(title)) return false;
  if (Playing || Paused) cmdStop_Click();
  return true;
}

bool frmMidiTest::renderSong(bool mp3Follows) {
  tmrMidiTest->stop();
  // Without any SoundFont every note would be silent: a "done" over a silent file helps nobody.
  if (MainFont == 0 && FontCount == 0) {
    reportFailure(QStringLiteral("No SoundFont is loaded: %1 is missing or cannot be read.\r\n\r\n"
                                 "The song would render silent; load a SoundFont first.")
                      .arg(MainFontPath));
    return false;
  }
  if (!WaveCnt()) return false;
  RunningRender render(renderFile_, renderRunning_, chan);
  const HSTREAM stream = chan;
  const QString path = handoffFilePath(kRenderedWaveFile);
  if (const QString error = render.file.create(path, waveFormatOf(stream)); !error.isEmpty()) {
    reportFailure(error);
    return false;
  }
  lblStrFile->setText(streamingText(render.file));
  // Where the MP3 follows, it is made alongside; a render that fails or stops takes it with it.
  // A render for the WAV alone encodes nothing: a later MP3 run encodes its file.
  backgroundEncode_.reset();
  if (mp3Follows) {
    backgroundEncode_ =
        std::make_unique<BackgroundEncode>(chosenEncoderSettings(), handoffFilePath(kBackgroundMp3File));
  }
  if (chkPhaser->isChecked()) chkPhaser_Click();
  // The song's own tempo changes, each scaled by the tempo slider as it stands.
  BASS_ChannelSetSync(stream, DWORD{BASS_SYNC_MIDI_EVENT} | BASS_SYNC_MIXTIME, MIDI_EVENT_TEMPO, &modMidiTest::TempoSync,
                      nullptr);
  modMidiTest::SetTempo(true);
  modMidiTest::resendMixerAtFirstNote(stream);

  std::vector<char> block(kRenderBlockBytes);
  while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_STOPPED) {
    // Mixer changes made meanwhile reach the song from the next block on.
    sendMixerSettings();
    sendChosenDrumKit();
    const DWORD delivered = BASS_ChannelGetData(stream, block.data(), kRenderBlockBytes);
    if (delivered != kNoData && delivered > 0) {
      if (const QString error = render.file.append(block.data(), delivered); !error.isEmpty()) {
        backgroundEncode_.reset();
        render.file.finish();
        QFile::remove(path);
        reportFailure(error);
        return false;
      }
      if (backgroundEncode_) backgroundEncode_->append(block.data(), delivered);
    }
    lblStrFile->setText(streamingText(render.file));
    WaveLength = static_cast<std::int32_t>(BASS_ChannelGetPosition(stream, BASS_POS_BYTE));
    lblPos->setText(QStringLiteral("Pos: ") + QString::number(WaveLength));
    forms::doEvents();
    // The window was closed meanwhile: its shutdown has completed the file.
    if (!render.file.isOpen()) {
      backgroundEncode_.reset();
      return false;
    }
  }
  WaveLength = 0;
  if (backgroundEncode_) backgroundEncode_->endOfAudio();
  if (const QString error = render.file.finish(); !error.isEmpty()) {
    backgroundEncode_.reset();
    QFile::remove(path);
    reportFailure(error);
    return false;
  }
  return true;
}

void frmMidiTest::sendChosenDrumKit() {
  if (!DrumKitChosen) return;
  const int row = LstDrum->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= DrumKitPresets.size()) return;
  // A drum kit is for the drum channel alone.
  sendLiveEvent(kDrumChannel, MIDI_EVENT_PROGRAM, static_cast<DWORD>(DrumKitPresets[static_cast<std::size_t>(row)]));
}

void frmMidiTest::FinishWaveFile() {
  if (renderFile_ != nullptr) renderFile_->finish();
}

void frmMidiTest::SaveWave() {
  WaveLength = 0;
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(
      saveAsDialog(QStringLiteral("Save WAVE File As"), QStringLiteral("File Wave (*.wav)|*.wav")));
  if (answer.cancelled || answer.fileName.isEmpty()) return;
  QFile rendered(handoffFilePath(kRenderedWaveFile));
  if (!rendered.open(QIODevice::ReadOnly)) {
    reportFailure(QStringLiteral("Cannot read %1: %2").arg(rendered.fileName(), rendered.errorString()));
    return;
  }
  if (const QString error = forms::writeFileAtomically(answer.fileName, rendered.readAll()); !error.isEmpty()) {
    reportFailure(error);
  }
}

}  // namespace sondrel
