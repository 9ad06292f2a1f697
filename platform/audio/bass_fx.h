#pragma once
// The effects part of the audio library.

#include "platform/audio/bass.h"

// Version word of this implementation: 2.4 in the high word.
DWORD BASS_FX_GetVersion();
