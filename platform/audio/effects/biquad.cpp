#include "platform/audio/effects/biquad.h"

#include "platform/audio/effects/effect.h"

#include <cmath>

namespace audio {
namespace {

// About 6 ms at 44.1 kHz: long enough that a new setting does not click, short enough to follow
// a slider.
constexpr std::size_t kGlideFrames = 256;

// Far below what 16-bit output can show, so treating such differences as zero is inaudible.
constexpr double kNegligible = 1e-9;

// History this small is left from decaying silence; zeroing it keeps the filter out of
// denormal numbers, which are very slow on most processors.
constexpr double kDenormalGuard = 1e-25;

bool isFlat(const BiquadCoefficients& c) { return c.b0 == 1.0 && c.b1 == c.a1 && c.b2 == c.a2; }

}  // namespace

void StereoBiquad::glideTo(const BiquadCoefficients& target) {
  target_ = target;
  const double frames = kGlideFrames;
  step_ = {(target.b0 - current_.b0) / frames, (target.b1 - current_.b1) / frames,
           (target.b2 - current_.b2) / frames, (target.a1 - current_.a1) / frames,
           (target.a2 - current_.a2) / frames};
  glideFramesLeft_ = kGlideFrames;
}

void StereoBiquad::process(float* interleavedStereo, std::size_t frames, std::int32_t channelFlags) {
  std::size_t frame = 0;
  for (; frame < frames && glideFramesLeft_ > 0; ++frame) {
    advanceGlide();
    filterFrame(interleavedStereo + frame * kEffectChannels, channelFlags);
  }
  float* rest = interleavedStereo + frame * kEffectChannels;
  const std::size_t restFrames = frames - frame;
  if (settledFlat()) {
    followInput(rest, restFrames, channelFlags);
    return;
  }
  filterSteadily(rest, restFrames, channelFlags);
  flushTinyHistory();
}

void StereoBiquad::advanceGlide() {
  if (--glideFramesLeft_ == 0) {
    current_ = target_;
    return;
  }
  current_.b0 += step_.b0;
  current_.b1 += step_.b1;
  current_.b2 += step_.b2;
  current_.a1 += step_.a1;
  current_.a2 += step_.a2;
}

void StereoBiquad::filterFrame(float* frame, std::int32_t channelFlags) {
  for (std::size_t channel = 0; channel < kEffectChannels; ++channel) {
    if (actsOnChannel(channelFlags, channel)) frame[channel] = history_[channel].filter(current_, frame[channel]);
  }
}

// The state in locals, which the compiler keeps in registers; the two channels' filters are
// independent, so the processor works on both at once.
void StereoBiquad::filterSteadily(float* interleavedStereo, std::size_t frames, std::int32_t channelFlags) {
  const BiquadCoefficients coefficients = current_;
  std::array<History, kEffectChannels> history = history_;
  const bool left = actsOnChannel(channelFlags, 0);
  const bool right = actsOnChannel(channelFlags, 1);
  float* end = interleavedStereo + frames * kEffectChannels;
  for (float* frame = interleavedStereo; frame != end; frame += kEffectChannels) {
    if (left) frame[0] = history[0].filter(coefficients, frame[0]);
    if (right) frame[1] = history[1].filter(coefficients, frame[1]);
  }
  history_ = history;
}

// A flat filter whose output history has caught up with its input passes the signal through
// unchanged, so it can skip the arithmetic and only keep its history current.
bool StereoBiquad::settledFlat() {
  if (glideFramesLeft_ > 0 || !isFlat(current_)) return false;
  for (const History& h : history_) {
    if (std::abs(h.x1 - h.y1) > kNegligible || std::abs(h.x2 - h.y2) > kNegligible) return false;
  }
  for (History& h : history_) {
    h.y1 = h.x1;
    h.y2 = h.x2;
  }
  return true;
}

void StereoBiquad::followInput(const float* interleavedStereo, std::size_t frames, std::int32_t channelFlags) {
  for (std::size_t channel = 0; channel < kEffectChannels; ++channel) {
    if (!actsOnChannel(channelFlags, channel)) continue;
    History& h = history_[channel];
    for (std::size_t frame = frames >= 2 ? frames - 2 : 0; frame < frames; ++frame) {
      h.x2 = h.x1;
      h.x1 = interleavedStereo[frame * kEffectChannels + channel];
    }
    h.y1 = h.x1;
    h.y2 = h.x2;
  }
}

void StereoBiquad::flushTinyHistory() {
  for (History& h : history_) {
    if (std::abs(h.x1) < kDenormalGuard && std::abs(h.x2) < kDenormalGuard && std::abs(h.y1) < kDenormalGuard &&
        std::abs(h.y2) < kDenormalGuard) {
      h = History{};
    }
  }
}

}  // namespace audio
