#pragma once
// Mixer settings go to the open stream as live MIDI events. Their results are not looked at: a
// stream that is gone ignores them while the window's controls and records still change.

#include "converter/mod_midi_test.h"
#include "platform/audio/bassmidi.h"

namespace sondrel {

inline void sendLiveEvent(int channel, DWORD event, DWORD value) {
  BASS_MIDI_StreamEvent(modMidiTest::chan, static_cast<DWORD>(channel), event, value);
}

}  // namespace sondrel
