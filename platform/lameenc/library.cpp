#include "platform/lameenc/library.h"

#include <utility>

namespace lameenc {
namespace {

Library& current() {
  static Library table = lameLibrary();
  return table;
}

}  // namespace

Library lameLibrary() {
  return {::beInitStream, ::beEncodeChunk, ::beDeinitStream, ::beInfoTagFrame, ::beCloseStream, ::beVersion};
}

const Library& library() { return current(); }

ScopedLibraryReplacement::ScopedLibraryReplacement(Library replacement)
    : previous_(std::exchange(current(), std::move(replacement))) {}

ScopedLibraryReplacement::~ScopedLibraryReplacement() { current() = std::move(previous_); }

}  // namespace lameenc
