#pragma once
// One track holding every event of every track in time order: the format-0 file that programs
// reading a single track (the editor's karaoke walk among them) expect.

#include "platform/smf/file.h"

namespace smf {

// Every event keeps its absolute tick; events at the same tick keep track order, then file order.
// The tracks' end-of-track events give way to a single one at the end of the song. Where an
// end-of-track left out held time that one delta cannot span (it stood inside its track, or after
// another one), empty sequencer-specific events, which players pass over, carry that time in
// steps of the longest delta. Chunks other than tracks and bytes outside them are not carried
// over: a format-0 file has nowhere to put them. The division is kept.
File mergedToFormat0(const File& file);

}  // namespace smf
