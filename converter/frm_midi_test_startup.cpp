// Start-up, reopening the device, the library error box and shutdown.

#include "converter/app_texts.h"
#include "converter/frm_midi_test.h"
#include "converter/mod_midi_test.h"
#include "converter/settings_file.h"
#include "common/audio_device.h"
#include "platform/audio/bass_fx.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/process_end.h"
#include "platform/forms/program_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace sondrel {
void frmMidiTest::Form_Initialize() {
  forms::setApplicationTitle(kApplicationTitle);
  inizio();
  LoadPatches();
  m_cEncoder = std::make_unique<encoder::cLameEncoder>();
  LoadEncoderPresets();
  // An option-menu entry that needs an opened song.
  Mmp3->setEnabled(false);
  QDir::setCurrent(forms::programFolder());
  if (!checkLibraryVersions()) return;
  if (!common::openDefaultDevice()) {
    Error_(QStringLiteral("Can't initialize device"));
    forms::endProcess();
    return;
  }
  BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
  Font_General();
  started_ = true;
}

bool frmMidiTest::checkLibraryVersions() {
  if (!common::isRequiredVersion(BASS_GetVersion())) {
    forms::MsgBox(QStringLiteral("An incorrect version of BASS.DLL was loaded"), forms::vbCritical);
    forms::endProcess();
    return false;
  }
  if (!common::isRequiredVersion(BASS_FX_GetVersion())) {
    forms::MsgBox(QStringLiteral("An incorrect version of BASS_FX.DLL was loaded (2.4 is required)"),
                  forms::vbCritical);
    forms::endProcess();
    return false;
  }
  return true;
}

void frmMidiTest::inizio() {
  for (int i = 0; i < kChannelCount; ++i) {
    Option1[i]->setToolTip(QStringLiteral("Change Instrument"));
    Slider2[i]->setToolTip(QStringLiteral("Volume Instrument"));
    Check1[i]->setToolTip(QStringLiteral("Mute Channel"));
    Label2[i]->setToolTip(QStringLiteral("Solo"));
  }
  Mp3BitRate = 128000;
  OutputSampleRate = 44100;
  lblPitch->setText(QStringLiteral("0"));
  TextR->setText(QStringLiteral("5"));
  CmbFreq->addItems({QStringLiteral("44100"), QStringLiteral("48000"), QStringLiteral("96000")});
  CmbFreq->setCurrentIndex(-1);  // the list shows its name until a rate is picked
}

void frmMidiTest::PerPausa() {
  if (common::openDefaultDevice()) return;
  Error_(QStringLiteral("Can't initialize device"));
  forms::endProcess();
}

void frmMidiTest::Error_(const QString& es) {
  common::showLibraryError(es);
}

void frmMidiTest::Font_General() {
  confload();
  BASS_MIDI_FontFree(MainFont);
  if (ConfigMarker != kValidSettingsMarker) {
    MainFontPath = forms::pathIn(forms::programFolder(), kDefaultSoundFont);
  }
  const QByteArray path = MainFontPath.toUtf8();
  MainFont = BASS_MIDI_FontInit(path.constData(), 0);
  MainFontSpec = {MainFont, -1, 0};
  // The default for streams created later, and the only font of the current one.
  BASS_MIDI_StreamSetFonts(0, &MainFontSpec, 1);
  BASS_MIDI_StreamSetFonts(modMidiTest::chan, &MainFontSpec, 1);
}

void frmMidiTest::Form_Unload(std::int16_t& /*Cancel*/) { shutDown(); }

void frmMidiTest::Mnuexit_Click() { shutDown(); }

void frmMidiTest::shutDown() {
  // A render cut short here still leaves a complete WAV file.
  FinishWaveFile();
  BASS_Free();
  forms::endProcess();
}

}  // namespace sondrel
