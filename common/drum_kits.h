#pragma once
// The drum kits of a SoundFont: its presets of bank 128, as both programs list them.

#include "platform/audio/bassmidi.h"

#include <QString>

#include <vector>

namespace common {

struct DrumKit {
  QString name;
  int preset = 0;  // the kit's preset number in bank 128
};

// The font's kits in ascending preset order (0 to 127), without gaps for missing presets;
// empty when the font is not loaded.
std::vector<DrumKit> drumKitsOf(HSOUNDFONT font);

}  // namespace common
