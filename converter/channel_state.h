#pragma once
// What the converter window knows of each MIDI channel of the open song.

#include <cstdint>

namespace sondrel {

// One channel's record; the fields keep the order and the 16-bit width the window was designed on.
struct ChannelRecord {
  std::int16_t ProgramSet = 0;   // -1 once the user picked an instrument for the channel
  std::int16_t VolumeSet = 0;    // -1 once a strip control sent the channel's volume
  std::int16_t Program = 0;      // the channel's program number (may exceed 127 after a raw scan)
  std::int16_t UsedChannel = 0;  // channel + 1 when the song plays notes on it, -1 when not
  std::int16_t FileVolume = 0;   // channel volume (controller 7) the song sets
  std::int16_t Pan = 0;          // pan (controller 10) the song sets
  std::int16_t LoadState = 0;    // 2 once the scan has preset the channel's strip
  std::int16_t Reverb = 0;       // reverb send (controller 91) the song sets
  std::int16_t Chorus = 0;       // chorus send (controller 93) the song sets
};

inline constexpr int kDrumChannel = 9;

}  // namespace sondrel
