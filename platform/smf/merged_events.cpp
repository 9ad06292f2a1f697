#include "platform/smf/merged_events.h"

#include <algorithm>

namespace smf {

std::vector<TimedEvent> mergedEvents(const File& file) {
  std::size_t total = 0;
  for (const Track& track : file.tracks) total += track.events.size();
  std::vector<TimedEvent> merged;
  merged.reserve(total);
  for (std::uint32_t t = 0; t < file.tracks.size(); ++t) {
    const std::vector<Event>& events = file.tracks[t].events;
    std::uint64_t tick = 0;
    for (std::uint32_t i = 0; i < events.size(); ++i) {
      tick += events[i].delta;
      merged.push_back({tick, t, i, &events[i]});
    }
  }
  // Each track is already in tick order, so a stable sort by tick keeps track and file order.
  std::stable_sort(merged.begin(), merged.end(), [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });
  return merged;
}

}  // namespace smf
