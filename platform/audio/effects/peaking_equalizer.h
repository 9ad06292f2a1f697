#pragma once
// Peaking equaliser (BASS_FX_BFX_PEAKEQ): any number of bands on one effect, each a peaking
// filter that lifts or cuts the frequencies around its centre. A band comes into being the
// first time its number is set; records name their band by lBand.

#include "platform/audio/effects/biquad.h"
#include "platform/audio/effects/effect.h"
#include "platform/audio/effects/fx_records.h"
#include "platform/audio/effects/parameter_handover.h"

#include <mutex>
#include <vector>

namespace audio {

class PeakingEqualizer final : public Effect {
 public:
  void process(float* interleavedStereo, std::size_t frames, double sampleRate) override;

  // record: a BASS_BFX_PEAKEQ; sets (or creates) its band.
  bool setParameters(const void* record) override;
  // record: a BASS_BFX_PEAKEQ whose lBand names the band; filled with that band's settings.
  // False when the band was never set.
  bool getParameters(void* record) override;

 private:
  struct Band {
    BASS_BFX_PEAKEQ settings{};
    StereoBiquad filter;
  };

  void adoptIncomingBands(double sampleRate);

  // Control side: the settings as set, ordered by band number.
  std::mutex settingsMutex_;
  std::vector<BASS_BFX_PEAKEQ> settings_;
  ParameterHandover<std::vector<Band>> handover_;

  // Audio side, both ordered by band number.
  std::vector<Band> bands_;
  std::vector<Band> incoming_;
  double sampleRate_ = 0.0;
};

}  // namespace audio
