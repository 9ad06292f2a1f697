#pragma once
// What the reader fuzz target checks on every input, so that the ordinary tests can run the same
// checks on hand-picked damaged files without clang.

#include <string>
#include <string_view>

namespace smf_fuzz {

// Reads bytes; when they read as a MIDI file, writes it, reads the result back and checks that
// the same file comes back, that writing it again gives the same bytes, and that the tempo map
// and merged time line can be built. Returns what went wrong, empty when nothing did.
std::string roundTripProblem(std::string_view bytes);

}  // namespace smf_fuzz
