#pragma once
// What the sequencer tells the synthesizers, each at a frame offset within the block being
// rendered: the synthesizers render up to the offset and then carry the command out.

#include "platform/audio/font_list.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace audio {

struct SynthCommand {
  enum class Type : std::uint8_t {
    NoteOn,           // a: key, b: velocity
    NoteOff,          // a: key
    Controller,       // a: number, b: value
    PitchBend,        // value: 0-16383
    ChannelPressure,  // a: value
    KeyPressure,      // a: key, b: value
    Select,           // choice: the preset the channel plays from now on (none: silent)
    Reset,            // every sound off, every channel's controllers back to their defaults
  };

  std::uint32_t offset = 0;
  Type type = Type::NoteOn;
  std::uint8_t channel = 0;
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  std::uint16_t value = 0;
  std::optional<PresetChoice> choice;
};

using SynthCommands = std::vector<SynthCommand>;

}  // namespace audio
