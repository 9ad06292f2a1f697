#pragma once
// Reads Standard MIDI Files of format 0, 1 and 2 with a division in ticks per quarter note.
// A malformed or truncated file gives a Failure that says what is wrong and at which byte.

#include "platform/smf/file.h"
#include "platform/smf/result.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace smf {

// Running status is accepted also across meta and system-exclusive events, as players do.
// Chunks other than MTrk are kept; once the tracks the header counts are read, the rest of the
// file is kept as trailing bytes.
Result<File> read(std::string_view bytes);

// No real MIDI file comes near this size; readFile refuses larger files before reading them.
inline constexpr std::uint64_t MaxFileBytes = std::uint64_t{64} << 20;

// Looks at the header before it reads the rest, so a file that is not MIDI costs no more than
// its first bytes.
Result<File> readFile(const std::filesystem::path& path);

}  // namespace smf
