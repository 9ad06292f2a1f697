/*
 * Holds the one table of open streams and frees them: each leaves the table first, then is
 * released and taken off the device.
 */
#include "platform/audio/stream_registry.h"

#include "platform/audio/device.h"

namespace audio {

HandleTable<MidiStream>& midiStreams() {
  static HandleTable<MidiStream> table;
  return table;
}

namespace {

void release(const std::shared_ptr<MidiStream>& stream) {
  stream->release();
  // The caller's shared_ptr keeps this raw pointer valid.
  Device::instance().remove(stream.get());
}

}  // namespace

bool freeStream(HSTREAM handle) {
  const auto stream = midiStreams().remove(handle);
  if (!stream) return false;
  release(stream);
  return true;
}

void freeAllStreams() {
  for (const auto& stream : midiStreams().removeAll()) release(stream);
}

}  // namespace audio
