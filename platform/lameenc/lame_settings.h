#pragma once
// How a configuration record becomes the settings of a LAME encoder.

#include "platform/lameenc/blade_enc.h"

#include <lame/lame.h>

namespace lameenc {

// Sets what the record asks for (see beInitStream) on an encoder that lame_init_params has not
// seen yet. False when LAME refuses a value or the record names no known mode, VBR method or
// preset.
bool applyConfig(lame_t lame, const BE_CONFIG_LHV1& config);

}  // namespace lameenc
