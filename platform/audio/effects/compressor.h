#pragma once
// Compressor (BASS_FX_BFX_COMPRESSOR2): feed-forward, stereo-linked. The louder of the chosen
// channels drives one gain for all of them: above the threshold each dB of input gives 1/ratio dB
// of output, the gain reduction follows with the attack and release times, and the output gain
// is applied on top (to quiet passages too).

#include "platform/audio/effects/effect.h"
#include "platform/audio/effects/fx_records.h"
#include "platform/audio/effects/parameter_handover.h"

#include <mutex>

namespace audio {

class Compressor final : public Effect {
 public:
  void process(float* interleavedStereo, std::size_t frames, double sampleRate) override;

  // record: a BASS_BFX_COMPRESSOR2.
  bool setParameters(const void* record) override;
  bool getParameters(void* record) override;

 private:
  // What the audio thread derives from the settings for one sample rate.
  struct Response {
    float thresholdLevel = 1.0F;        // linear level of the threshold
    double thresholdDb = 0.0;
    double reductionPerDbOver = 0.0;    // 1 - 1/ratio
    double attackCoefficient = 0.0;     // per-sample one-pole coefficients
    double releaseCoefficient = 0.0;
    double gainSmoothingCoefficient = 0.0;
  };

  void prepare(double sampleRate);
  double keyLevel(const float* frame) const;
  double reductionDb(double level);

  // A fresh compressor is transparent: its settings do nothing until they are changed, and each
  // single change from them is a valid record.
  static constexpr BASS_BFX_COMPRESSOR2 kNeutral{0.0F, 0.0F, 1.0F, 10.0F, 100.0F, BASS_BFX_CHANALL};

  // Control side.
  std::mutex settingsMutex_;
  BASS_BFX_COMPRESSOR2 settings_ = kNeutral;
  ParameterHandover<BASS_BFX_COMPRESSOR2> handover_;

  // Audio side.
  BASS_BFX_COMPRESSOR2 active_ = kNeutral;
  double sampleRate_ = 0.0;
  Response response_;
  double peakReductionDb_ = 0.0;  // follows rises at once, falls with the release time
  double reductionDb_ = 0.0;      // the peak smoothed with the attack time
  double gainDb_ = 0.0;           // output gain, gliding to the set one so that changes do not click
};

}  // namespace audio
