#pragma once
// The General MIDI instrument names both programs show: programs 0 to 127 in General MIDI
// order, in the programs' own wording, then "Percussion" as entry 128.

#include <QString>

#include <optional>

namespace common {

inline constexpr int kGmProgramCount = 128;
inline constexpr int kPercussionEntry = 128;

// The table's entry for number 0 to 128; nothing for any other number.
std::optional<QString> gmInstrumentName(int number);

}  // namespace common
