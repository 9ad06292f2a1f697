#pragma once
// A table case that edits one event of the generated song: the edit, run on the open song, must
// leave the saved song equal to the generated one with that event replaced by the expected one.

#include "platform/midifile/midifile.h"
#include "platform/smf/event.h"
#include "tests/midifile/song_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace midifile_test {

struct EventEditCase {
  const char* name;
  std::function<bool(MidifileLib::Midifile&)> edit;  // false when a step fails
  Place place;
  smf::Event expected;
};

inline void PrintTo(const EventEditCase& editCase, std::ostream* out) { *out << editCase.name; }

class MidifileEventEdit : public testing::TestWithParam<EventEditCase> {};

}  // namespace midifile_test
