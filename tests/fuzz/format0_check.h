#pragma once
// What the merge fuzz target checks on every file, so that the ordinary tests can run the same
// checks on files made in code without clang.

#include "platform/smf/file.h"

#include <string>

namespace smf_fuzz {

// Merges file into one track and checks what mergedToFormat0 promises: every event but the
// end-of-track events comes out once, at its absolute tick, in tick, track and file order, with
// nothing between them but the time carriers of gaps longer than one delta; one end-of-track
// closes the track where the song ended; the merge writes, and its bytes read back as the merge.
// Returns what went wrong, empty when nothing did.
std::string format0Problem(const smf::File& file);

}  // namespace smf_fuzz
