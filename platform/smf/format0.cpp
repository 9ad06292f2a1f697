#include "platform/smf/format0.h"

#include "platform/smf/merged_events.h"

namespace smf {
namespace {

// Appends event gap ticks after the track's last event. Without the end-of-track events left
// out, a gap between neighbours on the merged time line is never longer than a gap within one
// track; with them it can be, and carriers take the part that one delta cannot hold.
void appendAfter(Track& track, std::uint64_t gap, Event event) {
  for (; gap > MaxVariableLength; gap -= MaxVariableLength) {
    track.events.push_back(metaEvent(MaxVariableLength, meta::SequencerSpecific, {}));
  }
  event.delta = static_cast<std::uint32_t>(gap);
  track.events.push_back(std::move(event));
}

}  // namespace

File mergedToFormat0(const File& file) {
  File merged;
  merged.format = 0;
  merged.division = file.division;
  Track& track = merged.tracks.emplace_back();
  std::uint64_t previousTick = 0;
  for (const TimedEvent& timed : mergedEvents(file)) {
    if (timed.event->isMeta(meta::EndOfTrack)) continue;
    appendAfter(track, timed.tick - previousTick, *timed.event);
    previousTick = timed.tick;
  }
  appendAfter(track, endTick(file) - previousTick, endOfTrackEvent(0));
  return merged;
}

}  // namespace smf
