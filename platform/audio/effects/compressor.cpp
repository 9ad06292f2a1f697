#include "platform/audio/effects/compressor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {
namespace {

constexpr double kGainGlideSeconds = 0.005;

// Differences in dB this small are inaudible; snapping them keeps the smoothing out of denormal
// numbers, which are very slow on most processors.
constexpr double kNegligibleDb = 1e-6;

bool isValid(const BASS_BFX_COMPRESSOR2& settings) {
  return std::isfinite(settings.fGain) && std::isfinite(settings.fThreshold) && std::isfinite(settings.fRatio) &&
         std::isfinite(settings.fAttack) && std::isfinite(settings.fRelease) && settings.fRatio >= 1.0F &&
         settings.fAttack > 0.0F && settings.fRelease > 0.0F;
}

double onePoleCoefficient(double seconds, double sampleRate) { return std::exp(-1.0 / (seconds * sampleRate)); }

// One step of a one-pole glide of value towards target.
double glide(double value, double target, double coefficient) {
  const double difference = value - target;
  return std::abs(difference) < kNegligibleDb ? target : target + coefficient * difference;
}

double dbToLevel(double db) { return std::exp(db * (std::numbers::ln10 / 20.0)); }

}  // namespace

bool Compressor::setParameters(const void* record) {
  if (record == nullptr) return false;
  const auto& requested = *static_cast<const BASS_BFX_COMPRESSOR2*>(record);
  if (!isValid(requested)) return false;
  std::lock_guard lock(settingsMutex_);
  settings_ = requested;
  handover_.publish(requested);
  return true;
}

bool Compressor::getParameters(void* record) {
  if (record == nullptr) return false;
  std::lock_guard lock(settingsMutex_);
  *static_cast<BASS_BFX_COMPRESSOR2*>(record) = settings_;
  return true;
}

void Compressor::process(float* interleavedStereo, std::size_t frames, double sampleRate) {
  if (handover_.take(active_) || sampleRate != sampleRate_) prepare(sampleRate);
  const std::int32_t channels = active_.lChannel;
  for (std::size_t i = 0; i < frames; ++i) {
    float* frame = interleavedStereo + i * kEffectChannels;
    gainDb_ = glide(gainDb_, active_.fGain, response_.gainSmoothingCoefficient);
    const auto gain = static_cast<float>(dbToLevel(gainDb_ - reductionDb(keyLevel(frame))));
    for (std::size_t channel = 0; channel < kEffectChannels; ++channel) {
      if (actsOnChannel(channels, channel)) frame[channel] *= gain;
    }
  }
}

void Compressor::prepare(double sampleRate) {
  sampleRate_ = sampleRate;
  response_.thresholdDb = active_.fThreshold;
  response_.thresholdLevel = static_cast<float>(dbToLevel(active_.fThreshold));
  response_.reductionPerDbOver = 1.0 - 1.0 / active_.fRatio;
  response_.attackCoefficient = onePoleCoefficient(active_.fAttack / 1000.0, sampleRate);
  response_.releaseCoefficient = onePoleCoefficient(active_.fRelease / 1000.0, sampleRate);
  response_.gainSmoothingCoefficient = onePoleCoefficient(kGainGlideSeconds, sampleRate);
}

double Compressor::keyLevel(const float* frame) const {
  float level = 0.0F;
  for (std::size_t channel = 0; channel < kEffectChannels; ++channel) {
    if (actsOnChannel(active_.lChannel, channel)) level = std::max(level, std::abs(frame[channel]));
  }
  return level;
}

// A peak detector that rises at once and decays with the release time, smoothed with the attack
// time: a steady tone gets a steady reduction instead of one that rises and falls with each cycle.
double Compressor::reductionDb(double level) {
  const double wanted = level > response_.thresholdLevel
                            ? (20.0 * std::log10(level) - response_.thresholdDb) * response_.reductionPerDbOver
                            : 0.0;
  peakReductionDb_ = std::max(wanted, glide(peakReductionDb_, wanted, response_.releaseCoefficient));
  reductionDb_ = glide(reductionDb_, peakReductionDb_, response_.attackCoefficient);
  return reductionDb_;
}

}  // namespace audio
