#include "platform/smf/file.h"

#include <algorithm>

namespace smf {

std::uint64_t endTick(const File& file) {
  std::uint64_t end = 0;
  for (const Track& track : file.tracks) {
    std::uint64_t tick = 0;
    for (const Event& event : track.events) tick += event.delta;
    end = std::max(end, tick);
  }
  return end;
}

}  // namespace smf
