#include "common/drum_kits.h"

#include "platform/forms/codepage.h"

namespace common {
namespace {

constexpr int kDrumBank = 128;
constexpr int kPresetCount = 128;

}  // namespace

std::vector<DrumKit> drumKitsOf(HSOUNDFONT font) {
  std::vector<DrumKit> kits;
  for (int preset = 0; preset < kPresetCount; ++preset) {
    const char* name = BASS_MIDI_FontGetPreset(font, preset, kDrumBank);
    BASS_MIDI_FONTINFO info{};
    if (name == nullptr || BASS_MIDI_FontGetInfo(font, &info) == kFalse) continue;
    kits.push_back({forms::fromAnsi(name), preset});
  }
  return kits;
}

}  // namespace common
