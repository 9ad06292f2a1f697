// The 7-band peaking equaliser and the compressor on the open stream, and the SoundFont volume.

#include "converter/frm_midi_test.h"
#include "converter/mod_midi_test.h"
#include "platform/audio/bass_fx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

namespace sondrel {
namespace {

constexpr std::array<float, frmMidiTest::kEqualizerBands> kBandCentres = {80, 200, 1500, 4000, 7500, 10000, 12000};
constexpr float kBandwidthOctaves = 2.5F;
constexpr float kBandQ = 1.0F;

enum CompressorParameter : std::int16_t { kAttack, kGain, kRatio, kRelease, kThreshold, kChannels };
constexpr std::int16_t kCompressorParameters = 6;
constexpr float kAttackMs = 10;
constexpr float kRatioValue = 3;
constexpr float kReleaseMs = 200;
constexpr float kThresholdDb = -15;
constexpr int kGainSlider = 1;
constexpr int kLowestGainDb = 2;

constexpr int kEqualizerPriority = 0;
constexpr int kCompressorPriority = 1;  // runs before the equaliser

constexpr int kQuietestVolumeStep = 10;

}  // namespace

void frmMidiTest::chkEqualizer_Click() {
  if (!chkEqualizer->isChecked()) {
    BASS_ChannelRemoveFX(modMidiTest::chan, EqFx);
    return;
  }
  EqFx = BASS_ChannelSetFX(modMidiTest::chan, BASS_FX_BFX_PEAKEQ, kEqualizerPriority);
  for (std::int32_t band = 0; band < kEqualizerBands; ++band) {
    const BASS_BFX_PEAKEQ setup{band, kBandwidthOctaves, kBandQ, kBandCentres[static_cast<std::size_t>(band)], 0,
                                BASS_BFX_CHANALL};
    BASS_FXSetParameters(EqFx, &setup);
  }
  for (std::int16_t band = 0; band < kEqualizerBands; ++band) sldEQ_Change(band);
}

void frmMidiTest::sldEQ_Change(std::int16_t Index) {
  BASS_BFX_PEAKEQ band{};
  band.lBand = Index;
  BASS_FXGetParameters(EqFx, &band);
  band.fGain = -static_cast<float>(sldEQ[static_cast<std::size_t>(Index)]->value());
  BASS_FXSetParameters(EqFx, &band);
}

void frmMidiTest::sldEQ_Scroll(std::int16_t Index) {
  sldEQ_Change(Index);
  QSlider* slider = sldEQ[static_cast<std::size_t>(Index)];
  slider->setToolTip(QString::number(-slider->value()));
}

void frmMidiTest::EqReset() {
  for (QSlider* band : sldEQ) band->setValue(0);
}

void frmMidiTest::CmdReset_Click() { EqReset(); }

void frmMidiTest::chkPhaser_Click() {
  QSlider* gain = sldPhaser[kGainSlider];
  if (!chkPhaser->isChecked()) {
    BASS_ChannelRemoveFX(modMidiTest::chan, CompressorFx);
    gain->setEnabled(false);
    gain->setValue(kLowestGainDb);
    return;
  }
  gain->setEnabled(true);
  CompressorFx = BASS_ChannelSetFX(modMidiTest::chan, BASS_FX_BFX_COMPRESSOR2, kCompressorPriority);
  for (std::int16_t parameter = 0; parameter < kCompressorParameters; ++parameter) sldPhaser_Scroll(parameter);
}

void frmMidiTest::sldPhaser_Scroll(std::int16_t Index) {
  BASS_BFX_COMPRESSOR2 compressor{};
  BASS_FXGetParameters(CompressorFx, &compressor);
  switch (Index) {
    case kAttack: compressor.fAttack = kAttackMs; break;
    case kGain: compressor.fGain = static_cast<float>(sldPhaser[kGainSlider]->value()); break;
    case kRatio: compressor.fRatio = kRatioValue; break;
    case kRelease: compressor.fRelease = kReleaseMs; break;
    case kThreshold: compressor.fThreshold = kThresholdDb; break;
    case kChannels: compressor.lChannel = BASS_BFX_CHANALL; break;
    default: return;
  }
  BASS_FXSetParameters(CompressorFx, &compressor);
}

void frmMidiTest::SldVol_Scroll() {
  const double volume = (kQuietestVolumeStep - SldVol->value()) / 10.0;
  BASS_MIDI_FontSetVolume(MainFont, static_cast<float>(volume));
  for (int slot = 0; slot < FontCount; ++slot) {
    BASS_MIDI_FontSetVolume(ChannelFonts[static_cast<std::size_t>(slot)], static_cast<float>(volume));
  }
  TextR->setText(QString::number(volume * 10));
}

}  // namespace sondrel
