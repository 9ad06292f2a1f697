#pragma once
// An encoder library for tests of the encoder class: it records every call, produces a few
// recognisable bytes per call, and fails where a test tells it to. While it lives, the encoder
// classes call it instead of the real library.

#include "platform/lameenc/library.h"

#include <optional>
#include <vector>

namespace encoder_test {

class FakeLibrary {
 public:
  FakeLibrary();
  FakeLibrary(const FakeLibrary&) = delete;
  FakeLibrary& operator=(const FakeLibrary&) = delete;

  // What beInitStream hands out.
  BE_ERR initResult = BE_ERR_SUCCESSFUL;
  HBE_STREAM handle = 7;
  std::uint32_t chunkSamples = 8;  // 4 frames
  std::uint32_t outputSize = 64;

  // Each chunk produces as many bytes 'c' as it had samples (or producedPerChunk when set);
  // the flush produces "ZZZ", the final header frame "HH".
  std::optional<std::uint32_t> producedPerChunk;
  // beEncodeChunk fails with encodeFailure on this call (counting from 1).
  int failingChunk = 0;
  BE_ERR encodeFailure = BE_ERR_SUCCESSFUL;
  BE_ERR deinitResult = BE_ERR_SUCCESSFUL;
  BE_ERR infoTagResult = BE_ERR_SUCCESSFUL;
  BE_ERR closeResult = BE_ERR_SUCCESSFUL;
  BE_VERSION version{};

  // What the encoder asked for.
  std::vector<BE_CONFIG> configs;
  std::vector<std::uint32_t> chunkSampleCounts;
  std::vector<HBE_STREAM> closedStreams;
  int versionCalls = 0;

 private:
  lameenc::Library table();

  lameenc::ScopedLibraryReplacement replacement_;
};

}  // namespace encoder_test
