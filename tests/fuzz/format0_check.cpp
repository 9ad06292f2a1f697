#include "tests/fuzz/format0_check.h"

#include "platform/smf/format0.h"
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace smf_fuzz {
namespace {

struct Placed {
  std::uint64_t tick;
  std::size_t track;
  std::size_t index;
  const smf::Event* event;
};

// The source's events that the merged track must hold, in the order it must hold them.
std::vector<Placed> expectedOrder(const smf::File& file) {
  std::vector<Placed> placed;
  for (std::size_t t = 0; t < file.tracks.size(); ++t) {
    std::uint64_t tick = 0;
    for (std::size_t i = 0; i < file.tracks[t].events.size(); ++i) {
      const smf::Event& event = file.tracks[t].events[i];
      tick += event.delta;
      if (!event.isMeta(smf::meta::EndOfTrack)) placed.push_back({tick, t, i, &event});
    }
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.tick, a.track, a.index) < std::tie(b.tick, b.track, b.index);
  });
  return placed;
}

bool sameContent(const smf::Event& a, const smf::Event& b) {
  return a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2 && a.bytes == b.bytes;
}

bool isTimeCarrier(const smf::Event& event) {
  return event.isMeta(smf::meta::SequencerSpecific) && event.bytes.empty() && event.delta == smf::MaxVariableLength;
}

// The merged track against the source's events; a carrier that stands where no gap needs it
// puts the events after it past their ticks.
std::string trackProblem(const smf::File& file, const std::vector<smf::Event>& events) {
  if (events.empty() || !events.back().isMeta(smf::meta::EndOfTrack) || !events.back().bytes.empty()) {
    return "the merged track does not end with an end-of-track";
  }
  const std::vector<Placed> expected = expectedOrder(file);
  std::size_t next = 0;
  std::uint64_t tick = 0;
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    tick += events[i].delta;
    if (next < expected.size() && tick == expected[next].tick && sameContent(events[i], *expected[next].event)) {
      ++next;
    } else if (!isTimeCarrier(events[i])) {
      return "an event comes out away from its absolute tick, out of tick, track and file order, or not in the source";
    }
  }
  if (next != expected.size()) return "an event of the source is missing";
  if (tick + events.back().delta != smf::endTick(file)) return "the merged track does not end where the song ended";
  return {};
}

}  // namespace

std::string format0Problem(const smf::File& file) {
  const smf::File merged = smf::mergedToFormat0(file);
  if (merged.format != 0 || merged.tracks.size() != 1 || merged.division != file.division) {
    return "the merge is not a format-0 file of one track with the source's division";
  }
  if (!merged.foreignChunks.empty() || !merged.headerExtra.empty() || !merged.trailing.empty()) {
    return "the merge holds more than its track";
  }
  if (std::string problem = trackProblem(file, merged.tracks[0].events); !problem.empty()) return problem;

  const smf::Result<std::string> written = smf::write(merged);
  if (!written) return "the merge cannot be written: " + written.error();
  const smf::Result<smf::File> reread = smf::read(written.value());
  if (!reread || !(reread.value() == merged)) return "the written merge reads back different";
  return {};
}

}  // namespace smf_fuzz
