#pragma once
// Test signals for the effects: interleaved stereo float at 44.1 kHz, run through an effect in
// engine-sized blocks, and measured.

#include "platform/audio/effects/effect.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace effects_test {

constexpr double kSampleRate = 44100.0;

std::size_t framesOf(double seconds);

double dbToLevel(double db);

// Both channels carry the same sine of the given peak level.
std::vector<float> stereoSine(double frequency, double peakDb, double seconds);
// Independent white noise on each channel, repeatable for a seed.
std::vector<float> stereoNoise(double amplitude, double seconds, unsigned seed);

// A change made from the control side while the effect plays: made once, before the first block
// that starts at or after the given time.
struct MidwayChange {
  double atSeconds = 0.0;
  std::function<void()> make;
};

// Runs the effect over samples in blocks, as the engine does.
void processInBlocks(audio::Effect& effect, std::span<float> samples, const MidwayChange& change = {});

// The last seconds of an interleaved buffer.
std::span<const float> lastSeconds(std::span<const float> samples, double seconds);
std::span<const float> firstSeconds(std::span<const float> samples, double seconds);

std::vector<float> channel(std::span<const float> samples, std::size_t index);

double rmsDb(std::span<const float> samples);
double peakDb(std::span<const float> samples);

// Largest second difference of one channel: a click shows as a spike far above what a smooth
// signal gives.
double largestSecondDifference(std::span<const float> samples, std::size_t index);

}  // namespace effects_test
