#include "tests/encoder/fake_library.h"

#include <algorithm>
#include <cstring>

namespace encoder_test {
namespace {

BE_ERR produce(const char* bytes, std::uint8_t* output, std::uint32_t* outputBytes) {
  const auto size = static_cast<std::uint32_t>(std::strlen(bytes));
  std::copy_n(bytes, size, output);
  *outputBytes = size;
  return BE_ERR_SUCCESSFUL;
}

}  // namespace

FakeLibrary::FakeLibrary() : replacement_(table()) {}

lameenc::Library FakeLibrary::table() {
  lameenc::Library library;
  library.beInitStream = [this](const BE_CONFIG* config, std::uint32_t* samples, std::uint32_t* output,
                                HBE_STREAM* stream) -> BE_ERR {
    configs.push_back(*config);
    *samples = chunkSamples;
    *output = outputSize;
    *stream = handle;
    return initResult;
  };
  library.beEncodeChunk = [this](HBE_STREAM, std::uint32_t count, const std::int16_t*, std::uint8_t* output,
                                 std::uint32_t* outputBytes) -> BE_ERR {
    chunkSampleCounts.push_back(count);
    if (static_cast<int>(chunkSampleCounts.size()) == failingChunk) return encodeFailure;
    *outputBytes = producedPerChunk.value_or(count);
    std::fill_n(output, std::min(*outputBytes, outputSize), 'c');
    return BE_ERR_SUCCESSFUL;
  };
  library.beDeinitStream = [this](HBE_STREAM, std::uint8_t* output, std::uint32_t* outputBytes) -> BE_ERR {
    return deinitResult != BE_ERR_SUCCESSFUL ? deinitResult : produce("ZZZ", output, outputBytes);
  };
  library.beInfoTagFrame = [this](HBE_STREAM, std::uint8_t* output, std::uint32_t* outputBytes) -> BE_ERR {
    return infoTagResult != BE_ERR_SUCCESSFUL ? infoTagResult : produce("HH", output, outputBytes);
  };
  library.beCloseStream = [this](HBE_STREAM stream) -> BE_ERR {
    closedStreams.push_back(stream);
    return closeResult;
  };
  library.beVersion = [this](BE_VERSION* record) {
    ++versionCalls;
    *record = version;
  };
  return library;
}

}  // namespace encoder_test
