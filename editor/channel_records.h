#pragma once
// What the editor keeps per MIDI channel, and where the open document's tempo and channel events
// stand, as the scans of a freshly opened document find them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace partivo {

inline constexpr int kChannelCount = 16;

// One channel's record. Flags are -1 for true and 0 for false, as the windows share them.
struct ChannelRecord {
  std::int16_t ProgramChanged = 0;  // -1 once the instrument list has set the program
  std::int16_t VolumeChanged = 0;   // -1 once the on/off box or the volume slider has acted
  std::int16_t Program = 0;         // 0 to 127
  std::int16_t UsedChannel = 0;     // -1: no note-on of the channel in the file; else channel + 1
  std::int16_t Volume = 0;          // 0 to 127
  std::int16_t Pan = 0;             // 0 to 127
  std::int16_t State = 0;           // 2 once the channel scan has filled a used channel's strip
  std::int16_t Reverb = 0;          // 0 to 127; kept when a new file is opened
  std::int16_t Chorus = 0;          // 0 to 127; kept when a new file is opened
};

using ChannelRecords = std::array<ChannelRecord, kChannelCount>;

// Where a channel's last volume (controller 7) and program-change events stand in the document,
// walking the tracks in order and each track's events in order. Tracks and events count from 1;
// 0 means the channel has no such event.
struct ChannelLocator {
  std::int32_t VolumeEventIndex = 0;
  std::int16_t VolumeEventStatus = 0;
  // The volume event's own track, so that a write never has to guess it from the program change's.
  std::int16_t VolumeEventTrack = 0;
  std::int16_t ProgramEventTrack = 0;
  std::int32_t ProgramEventIndex = 0;
  std::int16_t ProgramEventStatus = 0;
};

using ChannelLocatorTable = std::array<ChannelLocator, kChannelCount>;

// One tempo event of track 1: its tempo in microseconds per quarter note and its event number.
struct TempoMapEntry {
  std::int32_t Tempo = 0;
  std::int32_t EventIndex = 0;
};

// Track 1's tempo events that the tempo editor can rewrite; later ones are not kept.
inline constexpr std::size_t kTempoMapCapacity = 600;

}  // namespace partivo
