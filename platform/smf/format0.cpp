#include "platform/smf/format0.h"

#include "platform/smf/merged_events.h"

namespace smf {

File mergedToFormat0(const File& file) {
  File merged;
  merged.format = 0;
  merged.division = file.division;
  Track& track = merged.tracks.emplace_back();
  std::uint64_t previousTick = 0;
  for (const TimedEvent& timed : mergedEvents(file)) {
    if (timed.event->isMeta(meta::EndOfTrack)) continue;
    Event event = *timed.event;
    // A gap between neighbours on the merged time line is never longer than a gap within one
    // track, so it fits a delta wherever the source's deltas did.
    event.delta = static_cast<std::uint32_t>(timed.tick - previousTick);
    previousTick = timed.tick;
    track.events.push_back(std::move(event));
  }
  track.events.push_back(endOfTrackEvent(static_cast<std::uint32_t>(endTick(file) - previousTick)));
  return merged;
}

}  // namespace smf
