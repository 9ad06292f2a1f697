// The conversion run: the open song into "SYNCRO.MP3" (lyrics first in batch karaoke mode, then
// the render unless a Wave render is there, then the encoder), delivered to the chosen name and
// handed to the tag editor; and the controls that set it up: encoder presets, karaoke mode,
// sample rate and bit rate.

#include "converter/confirmation.h"
#include "converter/frm_midi_test.h"
#include "converter/save_dialog.h"
#include "converter/handoff_files.h"
#include "platform/forms/wait_cursor.h"
#include "encoder/numbered_error.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"
#include "tags/frm_tags.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace sondrel {
namespace {

struct EncoderPreset {
  const char* caption;
  std::int32_t code;  // the encoder library's quality preset
};

constexpr std::array<EncoderPreset, 16> kEncoderPresets = {{
    {"(Defaults)", LQP_NOPRESET},
    {"Voice Quality (VBR 32kHz, 100-140kbps)", LQP_VOICE_QUALITY},
    {"R3 Mix Quality (VBR 44.1kHz, 190-200kbps)", LQP_R3MIX},
    {"Standard (VBR 44.1kHz, 170-210kbps)", LQP_STANDARD},
    {"Standard Fast (VBR 44.1kHz, 170-210kbps)", LQP_FAST_STANDARD},
    {"Extreme (VBR 44.1kHz 200-240kbps)", LQP_EXTREME},
    {"Extreme Fast (VBR 44.1kHz 200-240kbps)", LQP_FAST_EXTREME},
    {"Insane (CBR 44.1kHz 320kbps)", LQP_INSANE},
    {"Normal Quality (CBR 44.1kHz, 128kbps)", LQP_NORMAL_QUALITY},
    {"Low Quality (CBR 44.1kHz, 128kbps)", LQP_LOW_QUALITY},
    {"Medium Quality (CBR 44.1kHz, 128kbps)", LQP_MEDIUM},
    {"Medium Fast (CBR 44.1kHz, 128kbps)", LQP_FAST_MEDIUM},
    {"High Quality (CBR 44.1kHz, 128kbps)", LQP_HIGH_QUALITY},
    {"Very High Quality (CBR 44.1kHz, 128kbps, very slow)", LQP_VERYHIGH_QUALITY},
    {"ABR (Must set bit rate)", LQP_ABR},
    {"CBR (Must set bit rate)", LQP_CBR},
}};
// "Standard" from start-up on.
constexpr int kStartPresetRow = 3;
// The bit rate the other captions name; the two "Must set bit rate" presets take the list's.
constexpr std::int32_t kCaptionBitRateKbps = 128;
constexpr std::int32_t kBitsPerKilobit = 1000;

bool presetTakesChosenBitRate(std::int32_t code) { return code == LQP_ABR || code == LQP_CBR; }

void reportEncoderFailure(const encoder::NumberedError& error) {
  forms::MsgBox(QStringLiteral("The MP3 file was not made.\r\n\r\nError %1 (%2)\r\n%3")
                    .arg(error.number())
                    .arg(error.source(), error.description()),
                forms::vbExclamation);
}

const QString kRunTitle = QStringLiteral("Fast Brevanto Professional");

}  // namespace

void frmMidiTest::cmdsave_Click() {
  if (!startConfirmed(QStringLiteral("Brevanto"))) return;
  CmdPlay->setEnabled(false);
  cmdsave->setEnabled(false);
  // The extraction reports its own failure; the run goes on to the MP3 without the lyrics.
  if (OptK[2]->isChecked()) CmdLyric_Click();
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(
      saveAsDialog(QStringLiteral("Save MP3 File As"), QStringLiteral("File MP3 (*.MP3)|*.MP3")));
  if (answer.cancelled || answer.fileName.isEmpty()) {
    cmdsave->setEnabled(false);
    forms::MsgBox(QStringLiteral("Annullato!"), forms::vbOKOnly, QStringLiteral("Brevanto"));
    endRunWithoutMp3();
    return;
  }
  Mp3OutputName = answer.fileName;
  if (!WaveRendered) {
    LblExtr[0]->show();
    if (!MidiMp3()) {
      endRunWithoutMp3();
      return;
    }
  }
  Prog->show();
  cmdsave->setEnabled(false);
  forms::MsgBox(QStringLiteral("Done! Prima Fase"), forms::vbQuestion, kRunTitle);
  LblExtr[0]->show();
  bool encoded = false;
  {
    const forms::WaitCursor busy;
    encoded = encodeHandOffWave();
  }
  if (!encoded || !deliverMp3()) {
    endRunWithoutMp3();
    return;
  }
  forms::MsgBox(QStringLiteral("Done! Brevanto"), forms::vbQuestion, kRunTitle);
  mnuconf->menuAction()->setEnabled(true);
  cmdOpenFP->setEnabled(true);
  Mnuexit->setEnabled(true);
  LblExtr[0]->hide();
  tags::ShowHandOffInTagEditor(this, this);
}

EncoderSettings frmMidiTest::chosenEncoderSettings() const {
  const std::int32_t preset = m_cEncoder->EncodingPreset();
  return {preset, presetTakesChosenBitRate(preset) ? Mp3BitRate / kBitsPerKilobit : kCaptionBitRateKbps,
          m_cEncoder->SampleRate(), m_cEncoder->OutputMode()};
}

bool frmMidiTest::takeBackgroundMp3(const QString& mp3, const EncoderSettings& settings) {
  const std::unique_ptr<BackgroundEncode> background = std::move(backgroundEncode_);
  return background && background->takeInto(mp3, settings);
}

bool frmMidiTest::encodeHandOffWave() {
  const EncoderSettings settings = chosenEncoderSettings();
  m_cEncoder->BitRate(settings.bitRateKbps);
  const QString mp3 = handoffFilePath(kHandoffMp3File);
  // The render has usually encoded the song already; otherwise the WAV file is encoded now.
  if (takeBackgroundMp3(mp3, settings)) return true;
  // The encoder takes only an MP3 name that does not exist yet: an earlier run's file goes first.
  QFile::remove(mp3);
  m_cEncoder->WavFile(handoffFilePath(kRenderedWaveFile));
  m_cEncoder->Mp3File(mp3);
  try {
    m_cEncoder->Encode();
    return true;
  } catch (const encoder::NumberedError& error) {
    // No half-made MP3 is left for the tag editor.
    QFile::remove(m_cEncoder->Mp3File());
    reportEncoderFailure(error);
    return false;
  }
}

// The MP3 is at the chosen name as soon as it is made, also for a user who never tags it; the tag
// editor delivers the tagged file there again.
bool frmMidiTest::deliverMp3() {
  QFile encoded(handoffFilePath(kHandoffMp3File));
  QString error;
  if (!encoded.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read %1: %2").arg(encoded.fileName(), encoded.errorString());
  } else {
    error = forms::writeFileAtomically(Mp3OutputName, encoded.readAll());
  }
  if (error.isEmpty()) return true;
  forms::MsgBox(QStringLiteral("The MP3 file was not saved.\r\n\r\n") + error, forms::vbExclamation);
  return false;
}

// Where a run ends without an MP3 (cancelled or failed): the window is idle again with the song
// open, to be played or opened anew.
void frmMidiTest::endRunWithoutMp3() {
  for (QPushButton* button : {CmdPlay, cmdsave}) button->setEnabled(false);
  for (QPushButton* button : {cmdOpenFP, btnreplace}) button->setEnabled(true);
  mnuconf->menuAction()->setEnabled(true);
  Mnuexit->setEnabled(true);
  LblExtr[0]->hide();
  Prog->hide();
}

void frmMidiTest::LoadEncoderPresets() {
  for (const EncoderPreset& preset : kEncoderPresets) {
    cboOption->addItem(QString::fromLatin1(preset.caption), preset.code);
  }
  cboOption->setCurrentIndex(kStartPresetRow);
}

void frmMidiTest::cboOption_Click() {
  if (cboOption->currentIndex() < 0) return;
  m_cEncoder->EncodingPreset(cboOption->currentData().toInt());
}

void frmMidiTest::OptK_Click(std::int16_t /*Index*/) { Qorv->setChecked(OptK[1]->isChecked()); }

void frmMidiTest::CmbFreq_Click() {
  OutputSampleRate = CmbFreq->currentText().toInt();
  forms::MsgBox(QStringLiteral("Frequency setup"), forms::vbQuestion, QStringLiteral("Brevanto"));
  CmbFreq->hide();
}

void frmMidiTest::Combo2_Click() {
  Mp3BitRate = Combo2->currentText().toInt() * kBitsPerKilobit;
  forms::MsgBox(QStringLiteral("Mp3 Setup"), forms::vbQuestion, QStringLiteral("Fast Brevanto KARAOKE"));
  Combo2->hide();
}

void frmMidiTest::CmdVqr_Click() {
  // The answer changes nothing.
  userConfirms(QStringLiteral("QVR"));
}

void frmMidiTest::QorvK_Click() { showTagEditor(nullptr); }

void frmMidiTest::showTagEditor(QWidget* owner) { tags::ShowTagEditor(this, owner); }

QString frmMidiTest::handOffFolder() const { return forms::writableFolder(kProgramName); }

QString frmMidiTest::mp3OutputName() const { return Mp3OutputName; }

void frmMidiTest::enableAfterTagEditor() {
  mnuconf->menuAction()->setEnabled(true);
  cmdOpenFP->setEnabled(true);
}

}  // namespace sondrel
