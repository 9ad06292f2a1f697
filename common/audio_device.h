#pragma once
// What both programs do with the audio library at start-up and when a call fails: open the
// default output at 44100 Hz, check the library's version word, and show the library error box.

#include "platform/audio/bass.h"

#include <QString>

namespace common {

// BASS_Init on the default device at 44100 Hz; false when no device can open.
bool openDefaultDevice();

// True when the high word of a library version word is 2.4.
bool isRequiredVersion(DWORD versionWord);

// The error box: es, two line breaks, "BASS error code: " and the calling thread's last code.
void showLibraryError(const QString& es);

}  // namespace common
