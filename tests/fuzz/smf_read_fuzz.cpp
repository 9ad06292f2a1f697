// libFuzzer target for the MIDI file reader: any input must give a file or an error, never a
// crash or a hang, and whatever reads must write back to the same file.

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/smf_round_trip_check.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = smf_fuzz::roundTripProblem(fuzz::bytesOf(data, size));
  fuzz::require(problem.empty(), problem.c_str());
  return 0;
}
