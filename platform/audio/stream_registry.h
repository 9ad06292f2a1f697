#pragma once
// The open MIDI streams by handle, and freeing them: a freed stream leaves the device and the
// effect table at once, while calls already running on it finish safely.

#include "platform/audio/midi_stream.h"

namespace audio {

HandleTable<MidiStream>& midiStreams();

// False when the handle is unknown or already freed.
bool freeStream(HSTREAM handle);
void freeAllStreams();

}  // namespace audio
