// Replacing the SoundFont, its volume, and the stream volume.

#include "editor/file_names.h"
#include "editor/frm_midi_test.h"
#include "editor/soundfont_volume.h"
#include "editor/open_dialog.h"
#include "platform/forms/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace partivo {
namespace {

constexpr float kFullStreamVolume = 100.0F;

}  // namespace

void frmMidiTest::btnreplace_Click() {
  DrumListStale = true;
  btnConvert->setEnabled(false);
  CmdSave->setEnabled(false);
  // The dialog starts where the SoundFont in use lies.
  const std::optional<QString> chosen =
      askForFileToOpen(QStringLiteral("Load SoundFonts"), QStringLiteral("Soundfonts (sf2)|*.sf2"),
                       SoundFontPath.isEmpty() ? forms::programFolder() : QFileInfo(SoundFontPath).absolutePath());
  if (!chosen) return;

  const QByteArray path = chosen->toUtf8();
  const HSOUNDFONT font = BASS_MIDI_FontInit(path.constData(), 0);
  if (font == 0) {
    // The SoundFont in use stays: a song never loses its sound to a file that cannot be read.
    Error_(QStringLiteral("Can't load the SoundFont %1").arg(QDir::toNativeSeparators(*chosen)));
    return;
  }
  const HSOUNDFONT previous = SoundFontHandle;
  SoundFontPath = *chosen;
  BASS_MIDI_FontSetVolume(font, soundFontVolumeOf(SldVol->value()));
  useSoundFont(font);
  BASS_MIDI_FontFree(previous);
}

void frmMidiTest::useSoundFont(HSOUNDFONT font) {
  SoundFontHandle = font;
  FontSpec = {font, -1, 0};
  // The default for streams created later and, at once, the font of the song in the player.
  BASS_MIDI_StreamSetFonts(0, &FontSpec, 1);
  if (chan != 0) BASS_MIDI_StreamSetFonts(chan, &FontSpec, 1);
}

// The user's moves report the new position before the value follows it.
void frmMidiTest::SldVol_Scroll() {
  const int step = SldVol->sliderPosition();
  BASS_MIDI_FontSetVolume(SoundFontHandle, soundFontVolumeOf(step));
  TextR->setText(QString::number(volumeTenthsOf(step)));
}

void frmMidiTest::sldVolume_Scroll() {
  if (IsMidiName(CurrentFileName)) return;
  BASS_ChannelSetAttribute(chan, BASS_ATTRIB_VOL,
                           (kFullStreamVolume - static_cast<float>(sldVolume->sliderPosition())) / kFullStreamVolume);
}

}  // namespace partivo
