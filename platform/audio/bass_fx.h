#pragma once
// The effects part of the audio library.

#include "platform/audio/bass.h"
#include "platform/audio/effects/fx_records.h"  // effect types and parameter records

// Version word of this implementation: 2.4 in the high word.
DWORD BASS_FX_GetVersion();
