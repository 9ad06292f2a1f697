#pragma once
// The channel scan: a search of the song file's raw bytes for each channel's notes, controllers
// and program, without parsing the MIDI structure. A byte pattern counts wherever it stands.

#include "converter/channel_state.h"

#include <QByteArray>

#include <array>

namespace sondrel {

// The volume a channel plays at when the song sets none (General MIDI's default).
inline constexpr std::int16_t kGmDefaultVolume = 100;

// Fills UsedChannel, FileVolume, Chorus and Reverb of every record from song, and Program and
// Pan where the song sets them (otherwise they keep their values). Values that go into a slider
// are limited to 0..127.
void scanChannels(const QByteArray& song, std::array<ChannelRecord, 16>& records);

}  // namespace sondrel
