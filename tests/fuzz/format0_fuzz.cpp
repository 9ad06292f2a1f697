// libFuzzer target for the karaoke converter's merge to one track and its write: every file that
// reads gives a merge that keeps each event at its time and writes (format0_check.h).

#include "platform/smf/reader.h"
#include "tests/fuzz/format0_check.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const smf::Result<smf::File> file = smf::read(fuzz::bytesOf(data, size));
  if (!file) return 0;
  const std::string problem = smf_fuzz::format0Problem(file.value());
  fuzz::require(problem.empty(), problem.c_str());
  return 0;
}
