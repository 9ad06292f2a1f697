#include "platform/audio/effects/peaking_equalizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {
namespace {

bool isValid(const BASS_BFX_PEAKEQ& band) {
  const bool finite = std::isfinite(band.fBandwidth) && std::isfinite(band.fQ) && std::isfinite(band.fCenter) &&
                      std::isfinite(band.fGain);
  const bool hasWidth = band.fBandwidth > 0.0F || (band.fBandwidth == 0.0F && band.fQ > 0.0F);
  return finite && band.lBand >= 0 && band.fCenter > 0.0F && hasWidth;
}

bool allFinite(const BiquadCoefficients& c) {
  return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
         std::isfinite(c.a2);
}

// The peaking filter of Robert Bristow-Johnson's "Audio EQ Cookbook". A centre at or above half
// the sample rate has nothing to act on, and one so close below it that the bandwidth's warping
// overflows has no usable filter: such bands stay flat.
BiquadCoefficients peakingCoefficients(const BASS_BFX_PEAKEQ& band, double sampleRate) {
  if (band.fCenter >= sampleRate / 2.0) return {};
  const double amplitude = std::pow(10.0, band.fGain / 40.0);
  const double w0 = 2.0 * std::numbers::pi * band.fCenter / sampleRate;
  const double sinW0 = std::sin(w0);
  const double alpha = band.fBandwidth > 0.0F
                           ? sinW0 * std::sinh(std::numbers::ln2 / 2.0 * band.fBandwidth * w0 / sinW0)
                           : sinW0 / (2.0 * band.fQ);
  const double a0 = 1.0 + alpha / amplitude;
  const double cosTerm = -2.0 * std::cos(w0) / a0;
  const BiquadCoefficients peak{(1.0 + alpha * amplitude) / a0, cosTerm, (1.0 - alpha * amplitude) / a0, cosTerm,
                                (1.0 - alpha / amplitude) / a0};
  return allFinite(peak) ? peak : BiquadCoefficients{};
}

}  // namespace

bool PeakingEqualizer::setParameters(const void* record) {
  if (record == nullptr) return false;
  const auto& requested = *static_cast<const BASS_BFX_PEAKEQ*>(record);
  if (!isValid(requested)) return false;

  std::lock_guard lock(settingsMutex_);
  const auto place = std::ranges::lower_bound(settings_, requested.lBand, {}, &BASS_BFX_PEAKEQ::lBand);
  if (place != settings_.end() && place->lBand == requested.lBand) {
    *place = requested;
  } else {
    settings_.insert(place, requested);
  }
  std::vector<Band> bands;
  bands.reserve(settings_.size());
  for (const BASS_BFX_PEAKEQ& settings : settings_) bands.push_back({settings, {}});
  handover_.publish(std::move(bands));
  return true;
}

bool PeakingEqualizer::getParameters(void* record) {
  if (record == nullptr) return false;
  auto& wanted = *static_cast<BASS_BFX_PEAKEQ*>(record);
  std::lock_guard lock(settingsMutex_);
  const auto found = std::ranges::lower_bound(settings_, wanted.lBand, {}, &BASS_BFX_PEAKEQ::lBand);
  if (found == settings_.end() || found->lBand != wanted.lBand) return false;
  wanted = *found;
  return true;
}

void PeakingEqualizer::process(float* interleavedStereo, std::size_t frames, double sampleRate) {
  if (handover_.take(incoming_)) {
    adoptIncomingBands(sampleRate);
  } else if (sampleRate != sampleRate_) {
    for (Band& band : bands_) band.filter.glideTo(peakingCoefficients(band.settings, sampleRate));
  }
  sampleRate_ = sampleRate;
  for (Band& band : bands_) band.filter.process(interleavedStereo, frames, band.settings.lChannel);
}

// Bands carry their running filter over into the new settings, so the sound glides to them.
void PeakingEqualizer::adoptIncomingBands(double sampleRate) {
  auto previous = bands_.begin();
  for (Band& band : incoming_) {
    previous = std::ranges::lower_bound(previous, bands_.end(), band.settings.lBand, {},
                                        [](const Band& earlier) { return earlier.settings.lBand; });
    if (previous != bands_.end() && previous->settings.lBand == band.settings.lBand) band.filter = previous->filter;
    band.filter.glideTo(peakingCoefficients(band.settings, sampleRate));
  }
  std::swap(bands_, incoming_);
}

}  // namespace audio
