#pragma once
// A Standard MIDI File in memory: its header, its tracks of events, and whatever else the file
// held (other chunks, extra header bytes, bytes after the last track), so that writing it back
// loses nothing.

#include "platform/smf/event.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace smf {

struct Track {
  std::vector<Event> events;

  friend bool operator==(const Track&, const Track&) = default;
};

// A chunk other than MThd and MTrk, written back where it stood.
struct ForeignChunk {
  std::size_t beforeTrack = 0;  // index of the track it precedes; past the last track: after it
  std::array<char, 4> id{};
  std::string bytes;

  friend bool operator==(const ForeignChunk&, const ForeignChunk&) = default;
};

struct File {
  std::uint16_t format = 1;      // 0, 1 or 2
  std::uint16_t division = 480;  // ticks per quarter note
  std::vector<Track> tracks;
  std::vector<ForeignChunk> foreignChunks;  // in file order
  std::string headerExtra;  // header bytes after the six every header has
  std::string trailing;     // bytes after the last track the header counts, kept as they are

  friend bool operator==(const File&, const File&) = default;
};

// Absolute tick of the last event of the file (the latest track end): where the song ends.
std::uint64_t endTick(const File& file);

}  // namespace smf
