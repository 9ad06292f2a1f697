// libFuzzer target for the MIDI file reader: any input must give a file or an error, never a
// crash or a hang, and whatever reads must write back to the same file.

#include "tests/fuzz/smf_round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem =
      smf_fuzz::roundTripProblem(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
