#pragma once
// Values of the converter that the audio library's sync procedures share with the window thread.

#include "platform/audio/bass.h"

#include <atomic>

namespace sondrel::modMidiTest {

// The current MIDI stream; 0 until a song is opened, and kept (then rejected by the library)
// after the stream is freed.
inline std::atomic<HSTREAM> chan{0};

}  // namespace sondrel::modMidiTest
