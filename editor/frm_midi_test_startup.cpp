// Start-up, reopening the device, the library error box and shutdown.

#include "editor/app_texts.h"
#include "editor/frm_midi_test.h"
#include "editor/soundfont_volume.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/process_end.h"
#include "platform/forms/program_folder.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "common/audio_device.h"

namespace partivo {
void frmMidiTest::Form_Initialize() {
  forms::setApplicationTitle(kApplicationTitle);
  DrumListStale = true;
  centreOnScreen();
  inizio();
  if (!started_) return;
  LoadPatches();
  if (!common::isRequiredVersion(BASS_GetVersion())) {
    forms::MsgBox(QStringLiteral("An incorrect version of BASS.DLL was loaded"), forms::vbCritical);
    started_ = false;
    forms::endProcess();
    return;
  }
  BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
  loadDefaultSoundFont();
}

void frmMidiTest::inizio() {
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Option1[ch]->setToolTip(QStringLiteral("Change Instrument"));
    Slider2[ch]->setToolTip(QStringLiteral("Volume Instrument"));
    Check1[ch]->setToolTip(QStringLiteral("Mute Channel"));
    Label2[ch]->setToolTip(QStringLiteral("Solo"));
  }
  lblPitch->setText(QStringLiteral("0"));
  TextR->setText(QString::number(volumeTenthsOf(kDefaultVolumeStep)));
  QDir::setCurrent(forms::programFolder());
  started_ = common::openDefaultDevice();
  if (started_) return;
  Error_(QStringLiteral("Can't initialize device"));
  forms::endProcess();
}

void frmMidiTest::PerPausa() {
  if (common::openDefaultDevice()) return;
  Error_(QStringLiteral("Can't initialize device"));
  forms::endProcess();
}

void frmMidiTest::Error_(const QString& es) {
  common::showLibraryError(es);
}

void frmMidiTest::loadDefaultSoundFont() {
  // A missing default SoundFont is no error: the label shows "no soundfont" and songs play silent.
  const QByteArray path = forms::pathIn(forms::programFolder(), kDefaultSoundFont).toUtf8();
  useSoundFont(BASS_MIDI_FontInit(path.constData(), 0));
  BASS_MIDI_FontSetVolume(SoundFontHandle, soundFontVolumeOf(kDefaultVolumeStep));
}

void frmMidiTest::Mnuexit_Click() {
  const int answer = forms::MsgBox(QStringLiteral("Vuoi uscire?"), forms::vbYesNo | forms::vbQuestion,
                                   QStringLiteral("EXIT"));
  if (answer == forms::vbNo) return;
  BASS_Free();
  Midifile1.CloseFile();
  forms::endProcess();
}

// Closing the window asks nothing and leaves the document unsaved.
void frmMidiTest::Form_QueryUnload(std::int16_t& /*Cancel*/) {
  BASS_Free();
  forms::endProcess();
}

}  // namespace partivo
