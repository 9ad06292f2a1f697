#pragma once
// An effect on a stream: it works in place on blocks of interleaved stereo float samples on the
// audio thread, while its parameters are set and read from other threads.

#include "platform/audio/bass.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace audio {

constexpr std::size_t kEffectChannels = 2;

class Effect {
 public:
  virtual ~Effect() = default;

  // Audio thread only; never blocks or allocates.
  virtual void process(float* interleavedStereo, std::size_t frames, double sampleRate) = 0;

  // Any thread. record points at the parameter record of the effect's type; false when a value
  // is out of range (nothing changes then).
  virtual bool setParameters(const void* record) = 0;
  virtual bool getParameters(void* record) = 0;
};

// The effect of a BASS_FX_BFX_* type, or null when the type is not one we provide.
std::unique_ptr<Effect> makeEffect(DWORD type);

// Whether a record's lChannel flags select the stream's channel (0 = left).
constexpr bool actsOnChannel(std::int32_t channelFlags, std::size_t channel) {
  return ((static_cast<std::uint32_t>(channelFlags) >> channel) & 1U) != 0;
}

}  // namespace audio
