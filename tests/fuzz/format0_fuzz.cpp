// libFuzzer target for the karaoke converter's merge to one track and its write: every event of a
// file that reads, end-of-track events aside, comes out in the single track at its absolute tick,
// ordered by tick, then track, then place in the track; one end-of-track closes the track where
// the song ends; and the written bytes read back as the merged file.

#include "platform/smf/format0.h"
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct Placed {
  std::uint64_t tick;
  std::size_t track;
  std::size_t index;
  const smf::Event* event;
};

// The input's events that the merged track must hold, in the order it must hold them.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const smf::Result<smf::File> file = smf::read(fuzz::bytesOf(data, size));
  if (!file) return 0;
  const smf::File merged = smf::mergedToFormat0(file.value());
  fuzz::require(merged.format == 0 && merged.tracks.size() == 1 && merged.division == file.value().division,
                "the merge is a format-0 file of one track with the source's division");
  fuzz::require(merged.foreignChunks.empty() && merged.headerExtra.empty() && merged.trailing.empty(),
                "the merge holds nothing but its track");

  const std::vector<smf::Event>& events = merged.tracks[0].events;
  fuzz::require(!events.empty() && events.back().isMeta(smf::meta::EndOfTrack) && events.back().bytes.empty(),
                "the merged track ends with an end-of-track");
  const std::vector<Placed> expected = expectedOrder(file.value());
  fuzz::require(events.size() == expected.size() + 1, "every event but the end-of-track events comes out once");
  std::uint64_t tick = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    tick += events[i].delta;
    fuzz::require(sameContent(events[i], *expected[i].event), "the events come out in tick, track and file order");
    fuzz::require(tick == expected[i].tick, "every event keeps its absolute tick");
  }
  tick += events.back().delta;
  fuzz::require(tick == smf::endTick(file.value()), "the merged track ends where the song ended");

  const smf::Result<std::string> written = smf::write(merged);
  fuzz::require(written.ok(), "the merged file can be written");
  const smf::Result<smf::File> reread = smf::read(written.value());
  fuzz::require(reread.ok() && reread.value() == merged, "the written bytes read back as the merged file");
  return 0;
}
