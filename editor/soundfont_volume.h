#pragma once
// The SoundFont volume control: steps 1 to 10, the volume falling as the step rises.

namespace partivo {

inline constexpr int kDefaultVolumeStep = 5;
inline constexpr int kVolumeSteps = 10;

// Step 1 gives 0.9, step 5 gives 0.5, step 10 silence.
constexpr float soundFontVolumeOf(int step) {
  return static_cast<float>(kVolumeSteps - step) / static_cast<float>(kVolumeSteps);
}

// What the box beside the control shows: the volume in tenths.
constexpr int volumeTenthsOf(int step) { return kVolumeSteps - step; }

}  // namespace partivo
