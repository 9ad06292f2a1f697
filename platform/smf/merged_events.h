#pragma once
// All tracks' events as one time line, as a sequencer plays them and as marks are counted.

#include "platform/smf/file.h"

#include <cstdint>
#include <vector>

namespace smf {

struct TimedEvent {
  std::uint64_t tick = 0;    // absolute
  std::uint32_t track = 0;   // index in File::tracks
  std::uint32_t index = 0;   // index in the track's events
  const Event* event = nullptr;  // into the File; valid while its tracks are unchanged
};

// Ordered by tick, then track, then position in the track.
std::vector<TimedEvent> mergedEvents(const File& file);

}  // namespace smf
