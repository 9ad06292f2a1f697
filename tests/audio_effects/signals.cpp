/*
 * Makes interleaved stereo test signals, runs an effect over them in place and measures the
 * result. A test usually builds a sine or noise, passes it through processInBlocks, takes the
 * settled end with lastSeconds and reads its level or smoothness. The spans handed out only view
 * the caller's samples, so those must outlive them. No state is kept between calls.
 */
#include "tests/audio_effects/signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace effects_test {
namespace {

// Not a power of two and not a divisor of the tone periods, so block edges fall anywhere.
constexpr std::size_t kBlockFrames = 1000;

}  // namespace

// Rounds to the nearest frame, since a product such as 19844.9999 would otherwise lose one.
std::size_t framesOf(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double dbToLevel(double db) { return std::pow(10.0, db / 20.0); }

std::vector<float> stereoSine(double frequency, double peakDb, double seconds) {
  const double amplitude = dbToLevel(peakDb);
  std::vector<float> samples(framesOf(seconds) * audio::kEffectChannels);
  for (std::size_t frame = 0; frame < framesOf(seconds); ++frame) {
    const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(frame) / kSampleRate;
    const auto value = static_cast<float>(amplitude * std::sin(phase));
    samples[frame * 2] = value;
    samples[frame * 2 + 1] = value;
  }
  return samples;
}

// The same seed repeats the same noise. Left and right are drawn separately and so differ.
std::vector<float> stereoNoise(double amplitude, double seconds, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> distribution(-amplitude, amplitude);
  std::vector<float> samples(framesOf(seconds) * audio::kEffectChannels);
  for (float& sample : samples) sample = static_cast<float>(distribution(generator));
  return samples;
}

void processInBlocks(audio::Effect& effect, std::span<float> samples, const MidwayChange& change) {
  const std::size_t frames = samples.size() / audio::kEffectChannels;
  // Without a change to make, it counts as already done.
  bool changed = !change.make;
  for (std::size_t frame = 0; frame < frames; frame += kBlockFrames) {
    // A change waits for the next block edge: one due at frame 22050 happens before the block that
    // starts at 23000.
    if (!changed && frame >= framesOf(change.atSeconds)) {
      change.make();
      changed = true;
    }
    effect.process(samples.data() + frame * audio::kEffectChannels, std::min(kBlockFrames, frames - frame),
                   kSampleRate);
  }
}

std::span<const float> lastSeconds(std::span<const float> samples, double seconds) {
  // Asking a span for more than it holds is undefined, so a longer time yields the whole signal.
  return samples.last(std::min(samples.size(), framesOf(seconds) * audio::kEffectChannels));
}

std::span<const float> firstSeconds(std::span<const float> samples, double seconds) {
  return samples.first(std::min(samples.size(), framesOf(seconds) * audio::kEffectChannels));
}

std::vector<float> channel(std::span<const float> samples, std::size_t index) {
  std::vector<float> one;
  for (std::size_t i = index; i < samples.size(); i += audio::kEffectChannels) one.push_back(samples[i]);
  return one;
}

double rmsDb(std::span<const float> samples) {
  double sum = 0.0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  // The sum is of squares, hence 10 rather than 20. The samples must not be empty.
  return 10.0 * std::log10(sum / static_cast<double>(samples.size()));
}

double peakDb(std::span<const float> samples) {
  float peak = 0.0F;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return 20.0 * std::log10(peak);
}

double largestSecondDifference(std::span<const float> samples, std::size_t index) {
  const std::vector<float> one = channel(samples, index);
  double largest = 0.0;
  // A straight ramp such as 0, 1, 2 gives 0, while a step 0, 0, 1 gives its full height. Fewer
  // than three frames give 0.
  for (std::size_t i = 2; i < one.size(); ++i) {
    largest = std::max(largest, std::abs(static_cast<double>(one[i]) - 2.0 * one[i - 1] + one[i - 2]));
  }
  return largest;
}

}  // namespace effects_test
