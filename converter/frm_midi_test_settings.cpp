// The settings file "config.vlt": read at every (re)load of the main SoundFont, written on request.

#include "converter/app_texts.h"
#include "converter/frm_midi_test.h"
#include "converter/settings_file.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"

#include <QFile>

namespace sondrel {
namespace {

QString settingsPath() { return forms::pathIn(forms::writableFolder(kProgramName), kSettingsFileName); }

}  // namespace

void frmMidiTest::confload() {
  QFile file(settingsPath());
  if (!file.open(QIODevice::ReadOnly)) return;  // no file: the values stay as they are
  Settings settings{ConfigMarker, MainFontPath, OutputSampleRate, SoundFontFolder};
  readSettingsLine(file.readLine(), settings);
  ConfigMarker = settings.marker;
  MainFontPath = settings.mainFontPath;
  OutputSampleRate = settings.outputSampleRate;
  SoundFontFolder = settings.soundFontFolder;
}

bool frmMidiTest::confsave() {
  const auto content =
      settingsFileContent({kValidSettingsMarker, MainFontPath, OutputSampleRate, SoundFontFolder});
  if (!content) {
    forms::MsgBox(QStringLiteral("The configuration was not saved: a path holds a double quote or a line break, "
                                 "which the configuration file cannot store.\r\n\r\n%1\r\n%2")
                      .arg(MainFontPath, SoundFontFolder),
                  forms::vbExclamation);
    return false;
  }
  if (const QString failure = forms::writeFileAtomically(settingsPath(), *content); !failure.isEmpty()) {
    forms::MsgBox(QStringLiteral("The configuration was not saved:\r\n\r\n%1").arg(failure), forms::vbExclamation);
    return false;
  }
  return true;
}

void frmMidiTest::Savec_Click() {
  if (confsave()) forms::MsgBox(QStringLiteral("Done!"), forms::vbQuestion, QStringLiteral("Fast Brevanto KARAOKE"));
}

}  // namespace sondrel
