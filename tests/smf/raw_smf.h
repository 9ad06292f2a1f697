#pragma once
// Hand-made MIDI file bytes, for cases a correct writer would never produce.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace smf_test {

inline std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int value : values) out.push_back(static_cast<char>(value));
  return out;
}

inline std::string bigEndian(std::uint32_t value, int length) {
  std::string out;
  for (int shift = 8 * (length - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
  return out;
}

inline std::string chunk(std::string_view id, std::string_view body) {
  return std::string(id) + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
}

inline std::string header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
  return chunk("MThd", bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2));
}

// A format 0 file at 96 ticks per quarter note with one track of the given body.
inline std::string oneTrackFile(std::string_view body) { return header(0, 1, 96) + chunk("MTrk", body); }

inline const std::string endOfTrack = bytes({0x00, 0xFF, 0x2F, 0x00});

}  // namespace smf_test
