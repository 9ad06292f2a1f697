#pragma once
// The channels a song plays notes on, and the first pan, reverb and chorus settings it gives each
// of them, read from its parsed events in file order (tracks in order, each track's events in
// order), so that bytes inside system-exclusive or text data and running-status data bytes never
// pass for a note or a controller.

#include "platform/smf/file.h"

#include <array>
#include <cstdint>
#include <optional>

namespace partivo {

struct ChannelPreset {
  bool used = false;  // the song has a note-on of the channel
  std::optional<std::uint8_t> pan;     // controller 10; a first value of 0 gives way to the second one's
  std::optional<std::uint8_t> reverb;  // controller 91
  std::optional<std::uint8_t> chorus;  // controller 93
};

std::array<ChannelPreset, 16> findChannelPresets(const smf::File& song);

}  // namespace partivo
