// Opening a MIDI file: the open dialog, the playing stream, the song's length and the document.

#include "common/elided_caption.h"
#include "editor/app_texts.h"
#include "platform/forms/wait_cursor.h"
#include "editor/file_names.h"
#include "editor/frm_midi_test.h"
#include "editor/open_dialog.h"
#include "karaoke/frm_words_full_screen.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"
#include "platform/forms/rounding.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace partivo {
namespace {

constexpr DWORD kStreamRate = 44100;
// The most of a file's name the Open button takes; it shows less where its width runs out.
constexpr int kCaptionLength = 52;
// The header bytes that hold a Standard MIDI File's format.
constexpr qint64 kHeaderBytes = 10;

}  // namespace

void frmMidiTest::cmdOpenFP_Click() {
  if (IsPlaying) return;
  CurrentFileName.clear();
  Stempo->setValue(0);
  LastTempoStep = 0;
  CmdPlay->setEnabled(false);
  Qorv->setEnabled(true);
  Tmrlbl->stop();
  Text2->clear();
  ZeroVariables();
  QDir::setCurrent(forms::programFolder());
  btnConvert->setEnabled(false);
  CmdSave->setEnabled(false);
  btnreplace->setEnabled(true);
  tmrMidiTest->start();
  Sldtone->setValue(0);

  // The first dialog starts in the program folder, each later one where the last file was chosen.
  const std::optional<QString> chosen =
      askForFileToOpen(QStringLiteral("Load Midifile"), QStringLiteral("MIDI files (mid/midi/kar)|*.mid;*.midi;*.kar"),
                       OpenDialogFolder.isEmpty() ? forms::programFolder() : OpenDialogFolder);
  if (!chosen) return;
  const QString& fileName = *chosen;
  OpenDialogFolder = QFileInfo(fileName).absolutePath();
  const QString name = GetFileName(fileName);
  common::setElidedCaption(cmdOpenFP, name.left(kCaptionLength));
  // The caption stops at the name's first characters; the tooltip holds all of it.
  cmdOpenFP->setToolTip(name);
  // Once another file is chosen the earlier song goes, so that nothing plays, edits or saves it
  // under the new file's name.
  forgetDocument();
  CurrentFileName = fileName;
  if (!IsMidiName(fileName)) return;

  FilePath = fileName;
  chan = BASS_MIDI_StreamCreateFile(kFalse, fileName.utf16(), 0, 0, BASS_STREAM_AUTOFREE | BASS_UNICODE,
                                    kStreamRate);
  if (chan == 0) {
    common::setElidedCaption(cmdOpenFP, kOpenAgainCaption);
    Error_(QStringLiteral("Can't play the file"));
    return;
  }
  if (!OpenMidiDocument()) {
    BASS_StreamFree(chan);
    common::setElidedCaption(cmdOpenFP, kOpenAgainCaption);
    return;
  }
  showSongLength();
  CmdPlay->setEnabled(true);
  Opt->setChecked(true);
}

void frmMidiTest::forgetDocument() {
  BASS_StreamFree(chan);
  Midifile1.CloseFile();
  FilePath.clear();
  TempoMap.clear();
  ChannelLocators = {};
  MessageList->clear();
}

bool frmMidiTest::OpenMidiDocument() {
  const forms::WaitCursor busy;
  Midifile1.setFileName(FilePath);
  if (!Midifile1.OpenFile()) {
    forms::MsgBox(QStringLiteral("Can't load the file %1\r\n\r\n%2")
                      .arg(QDir::toNativeSeparators(FilePath), Midifile1.lastError().description),
                  forms::vbExclamation, kErrorTitle);
    return false;
  }
  ScanTempoMap();
  ScanTimeSignature();
  ScanTracks();
  return true;
}

void frmMidiTest::TipoFile() {
  QFile file(FilePath);
  if (!file.open(QIODevice::ReadOnly)) return;
  if (const auto format = formatNumberOf(file.read(kHeaderBytes).toStdString())) FileFormat = *format;
}

void frmMidiTest::showSongLength() {
  const double seconds = BASS_ChannelBytes2Seconds(chan, BASS_ChannelGetLength(chan, BASS_POS_BYTE));
  const std::int32_t wholeSeconds = seconds > 0 ? forms::toLong(seconds) : 0;
  sldPosition->setMaximum(wholeSeconds);
  sldPosition->setValue(0);
  const QString length = minutesSecondsText(wholeSeconds);
  lblTime->setText(QStringLiteral("Time: ") + length);
  // The first write loads the karaoke words window, hidden.
  karaoke::WordsFullScreenWindow().cmdPlayTotalScreen->setText(length);
}

}  // namespace partivo
