#pragma once
// Reads Standard MIDI Files of format 0, 1 and 2 with a division in ticks per quarter note.
// A malformed or truncated file gives a Failure that says what is wrong and at which byte.

#include "platform/smf/file.h"
#include "platform/smf/result.h"

#include <filesystem>
#include <string_view>

namespace smf {

// Running status is accepted also across meta and system-exclusive events, as players do.
// Chunks other than MTrk are kept; once the tracks the header counts are read, the rest of the
// file is kept as trailing bytes.
Result<File> read(std::string_view bytes);

Result<File> readFile(const std::filesystem::path& path);

}  // namespace smf
