#pragma once
// The encoder functions as one replaceable table. The encoder classes call the library only
// through library(); tests install a table of their own to reach every failure of it.

#include "platform/lameenc/blade_enc.h"

#include <functional>

namespace lameenc {

struct Library {
  std::function<BE_ERR(const BE_CONFIG*, std::uint32_t*, std::uint32_t*, HBE_STREAM*)> beInitStream;
  std::function<BE_ERR(HBE_STREAM, std::uint32_t, const std::int16_t*, std::uint8_t*, std::uint32_t*)> beEncodeChunk;
  std::function<BE_ERR(HBE_STREAM, std::uint8_t*, std::uint32_t*)> beDeinitStream;
  std::function<BE_ERR(HBE_STREAM, std::uint8_t*, std::uint32_t*)> beInfoTagFrame;
  std::function<BE_ERR(HBE_STREAM)> beCloseStream;
  std::function<void(BE_VERSION*)> beVersion;
};

// The functions over libmp3lame.
Library lameLibrary();

// The table in force: lameLibrary() unless a test replaced it.
const Library& library();

// Installs a table for the life of the object and restores the former one afterwards.
class ScopedLibraryReplacement {
 public:
  explicit ScopedLibraryReplacement(Library replacement);
  ~ScopedLibraryReplacement();
  ScopedLibraryReplacement(const ScopedLibraryReplacement&) = delete;
  ScopedLibraryReplacement& operator=(const ScopedLibraryReplacement&) = delete;

 private:
  Library previous_;
};

}  // namespace lameenc
