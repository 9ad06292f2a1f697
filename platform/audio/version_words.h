#pragma once
// The version words BASS_GetVersion and BASS_FX_GetVersion report. Tests replace them to
// exercise the programs' version checks.

#include "platform/audio/bass.h"

namespace audio {

inline constexpr DWORD kBassVersion = 0x02040F00;    // 2.4.15.0
inline constexpr DWORD kBassFxVersion = 0x02040C00;  // 2.4.12.0

// Zero restores the real word.
void setReportedVersions(DWORD bass, DWORD fx);

}  // namespace audio
