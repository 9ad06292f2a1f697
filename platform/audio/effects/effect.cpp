#include "platform/audio/effects/effect.h"

#include "platform/audio/effects/compressor.h"
#include "platform/audio/effects/fx_records.h"
#include "platform/audio/effects/peaking_equalizer.h"

namespace audio {

std::unique_ptr<Effect> makeEffect(DWORD type) {
  switch (type) {
    case BASS_FX_BFX_PEAKEQ: return std::make_unique<PeakingEqualizer>();
    case BASS_FX_BFX_COMPRESSOR2: return std::make_unique<Compressor>();
    default: return nullptr;
  }
}

}  // namespace audio
