/*
 * Checks the order in which mergedEvents lists the events of three tracks that share ticks, and
 * that each entry points into the file it was given.
 */
#include "platform/smf/merged_events.h"
#include "tests/support/midi_fixture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

TEST(SmfMergedEvents, OrderedByTickThenTrackThenFileOrder) {
  const smf::File file = testing_support::MidiFixture(96)
                             .track().tempo(500000).at(10).text("a").text("b")
                             .track().at(10).noteOn(0, 60, 1).at(5000).noteOff(0, 60)
                             .track().noteOn(1, 40, 1).at(10).noteOn(1, 41, 1)
                             .file();
  using Row = std::tuple<std::uint64_t, std::uint32_t, std::uint32_t>;
  std::vector<Row> rows;
  for (const smf::TimedEvent& timed : smf::mergedEvents(file)) {
    EXPECT_EQ(timed.event, &file.tracks[timed.track].events[timed.index]);
    rows.emplace_back(timed.tick, timed.track, timed.index);
  }
  // The fixture closes each track with an end-of-track, which gives {10, 0, 3}, {10, 2, 2} and
  // {5000, 1, 2}. At tick 10 all of track 0 comes before track 1.
  EXPECT_EQ(rows, (std::vector<Row>{{0, 0, 0}, {0, 2, 0}, {10, 0, 1}, {10, 0, 2}, {10, 0, 3}, {10, 1, 0},
                                    {10, 2, 1}, {10, 2, 2}, {5000, 1, 1}, {5000, 1, 2}}));
}

}  // namespace
