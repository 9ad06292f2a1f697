// Converts one MIDI file into an MP3 file as Sondrel's conversion run does in "BatchKaraoke" mode
// (open, the first Play and Stop that preset the mixer, then the "Mp3" button: lyrics, render and
// encode with the "Standard" preset), for timing beside fluidsynth and lame:
//   convert_bench MIDI SF2 MP3
// The SoundFont is the main SoundFont; an existing MP3 is replaced. For a song with words the run's
// LRC file goes beside the MP3, under its name with ".lrc". A message the run shows for a failure,
// or any other prompt it did not expect, ends the program with 1.

#include "converter/frm_midi_test.h"
#include "platform/audio/device_choice.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"
#include "platform/forms/waits.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The conversion run's own questions and messages: everything else reports a failure.
const QSet<QString> kRunMessages = {QStringLiteral("Confermi"), QStringLiteral("Done! Prima Fase"),
                                    QStringLiteral("Done! Brevanto")};

class AnsweringDialogs final : public forms::DialogService {
 public:
  AnsweringDialogs(QString song, QString mp3) : song_(std::move(song)), mp3_(std::move(mp3)) {}

  int messageBox(const QString& text, int /*style*/, const QString& /*title*/) override {
    if (!kRunMessages.contains(text)) {
      std::fprintf(stderr, "%s\n", qPrintable(text));
      failed_ = true;
    }
    return text == QStringLiteral("Confermi") ? forms::vbYes : forms::vbOK;
  }

  forms::FileDialogResult fileDialog(const forms::FileDialogRequest& request) override {
    forms::FileDialogResult answer;
    answer.cancelled = false;
    answer.fileName = request.kind == forms::FileDialogRequest::Kind::Open ? song_ : mp3_;
    return answer;
  }

  // The run asks for nothing else: any other dialog is cancelled and fails the run.
  forms::ColorDialogResult colorDialog(const forms::ColorDialogRequest& /*request*/) override {
    refuse("colour dialog");
    return {};
  }
  forms::FontDialogResult fontDialog(const forms::FontDialogRequest& /*request*/) override {
    refuse("font dialog");
    return {};
  }
  forms::PrinterDialogResult printerDialog(const forms::PrinterDialogRequest& /*request*/) override {
    refuse("printer dialog");
    return {};
  }
  forms::FolderDialogResult folderDialog(const forms::FolderDialogRequest& /*request*/) override {
    refuse("folder dialog");
    return {};
  }
  forms::RunDialogResult runDialog(const forms::RunDialogRequest& /*request*/) override {
    refuse("Run box");
    return {};
  }
  forms::ChoiceResult choiceBox(const forms::ChoiceRequest& /*request*/) override {
    refuse("choice box");
    return -1;
  }
  void aboutBox(const forms::AboutRequest& /*request*/) override { refuse("About box"); }

  bool failed() const { return failed_; }

 private:
  void refuse(const char* dialog) {
    std::fprintf(stderr, "unexpected %s\n", dialog);
    failed_ = true;
  }

  QString song_;
  QString mp3_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MIDI SF2 MP3\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Nothing is to be heard: the first Play only presets the mixer, on a device without sound.
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
  forms::setInstantWaits(true);

  QTemporaryDir programFolder;
  forms::setProgramFolderForTesting(programFolder.path());
  if (!QFile::link(QString::fromLocal8Bit(argv[2]), forms::pathIn(programFolder.path(), QStringLiteral("Chorium.sf2")))) {
    std::fprintf(stderr, "cannot link the SoundFont into %s\n", qPrintable(programFolder.path()));
    return 1;
  }
  const QString mp3 = QString::fromLocal8Bit(argv[3]);
  auto answers = std::make_unique<AnsweringDialogs>(QString::fromLocal8Bit(argv[1]), mp3);
  const AnsweringDialogs& dialogs = *answers;
  forms::installDialogService(std::move(answers));

  QFile::remove(mp3);  // only this run's MP3 counts
  sondrel::frmMidiTest& window = sondrel::MidiTestWindow();
  window.cmdOpenFP_Click();
  window.CmdPlay_Click();
  window.cmdStop_Click();
  window.OptK[2]->setChecked(true);
  window.cmdsave_Click();

  if (dialogs.failed() || !QFileInfo::exists(mp3)) {
    std::fprintf(stderr, "no MP3 was made\n");
    return 1;
  }
  const QFileInfo lyrics(forms::pathIn(programFolder.path(), QStringLiteral("SYNCRO.LRC")));
  const QFileInfo kept(mp3);
  const QString lrc = forms::pathIn(kept.path(), kept.completeBaseName() + QStringLiteral(".lrc"));
  QFile::remove(lrc);
  if (lyrics.size() > 0 && !QFile::copy(lyrics.filePath(), lrc)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(lrc));
    return 1;
  }
  return 0;
}
