#pragma once
// Writes a Standard MIDI File. Events are written as they are; a channel event read with running
// status is written without its status byte again wherever that stays valid, so a file read and
// written unchanged usually comes out byte for byte the same.

#include "platform/smf/file.h"
#include "platform/smf/result.h"

#include <string>

namespace smf {

// The file's bytes, or a Failure naming the first thing a file cannot hold (an invalid event,
// a header value out of range).
Result<std::string> write(const File& file);

}  // namespace smf
