#pragma once
// A second-order IIR filter over the two channels of an interleaved stereo buffer.

#include "platform/audio/effects/effect.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace audio {

// Normalised so that a0 is 1. The default passes the signal through unchanged.
struct BiquadCoefficients {
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
};

// Direct form I: the state is the recent input and output itself, so it stays valid when the
// coefficients change and a new setting continues the running signal instead of restarting it.
// New coefficients are reached by a short linear glide; every point on the way is a stable filter
// because the stable (a1, a2) pairs form a convex triangle.
class StereoBiquad {
 public:
  void glideTo(const BiquadCoefficients& target);

  // Filters the channels whose bit is set in channelFlags (bit 0 the left).
  void process(float* interleavedStereo, std::size_t frames, std::int32_t channelFlags);

 private:
  struct History {
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;

    float filter(const BiquadCoefficients& c, float sample) {
      const double x = sample;
      const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      return static_cast<float>(y);
    }
  };

  void advanceGlide();
  void filterFrame(float* frame, std::int32_t channelFlags);
  void filterSteadily(float* interleavedStereo, std::size_t frames, std::int32_t channelFlags);
  bool settledFlat();
  void followInput(const float* interleavedStereo, std::size_t frames, std::int32_t channelFlags);
  void flushTinyHistory();

  BiquadCoefficients current_;
  BiquadCoefficients target_;
  BiquadCoefficients step_;
  std::size_t glideFramesLeft_ = 0;
  std::array<History, kEffectChannels> history_{};
};

}  // namespace audio
