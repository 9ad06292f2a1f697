#pragma once
// One event of a Standard MIDI File track, kept as the file holds it, so that a file read and
// written back carries the same events, deltas and payload bytes.

#include <cstdint>
#include <optional>
#include <string>

namespace smf {

inline constexpr std::uint8_t MetaStatus = 0xFF;
inline constexpr std::uint8_t SysExStatus = 0xF0;
// A system-exclusive packet that continues an earlier one, or carries arbitrary bytes.
inline constexpr std::uint8_t SysExEscapeStatus = 0xF7;

// Meta event types the programs look at.
namespace meta {
inline constexpr std::uint8_t Text = 0x01;
inline constexpr std::uint8_t Lyric = 0x05;
inline constexpr std::uint8_t EndOfTrack = 0x2F;
inline constexpr std::uint8_t Tempo = 0x51;
inline constexpr std::uint8_t TimeSignature = 0x58;
inline constexpr std::uint8_t SequencerSpecific = 0x7F;
}  // namespace meta

// The largest value a variable-length quantity (delta time, payload length) can hold.
inline constexpr std::uint32_t MaxVariableLength = 0x0FFFFFFF;
// Tempos are 24-bit microseconds per quarter note.
inline constexpr std::uint32_t MaxTempo = 0xFFFFFF;

struct Event {
  std::uint32_t delta = 0;  // ticks since the previous event of the same track
  std::uint8_t status = 0;  // 0x80-0xEF channel message, 0xF0 or 0xF7 system exclusive, 0xFF meta
  std::uint8_t data1 = 0;   // channel message: first data byte; meta event: its type
  std::uint8_t data2 = 0;   // channel message: second data byte (0 when the message has one)
  // The file left the status byte out; the writer does the same wherever that stays valid.
  bool runningStatus = false;
  // Meta and system-exclusive payload exactly as stored after its length (a 0xF0 message keeps
  // its closing 0xF7). Text is raw bytes (Windows-1252) and is never converted.
  std::string bytes;

  bool isChannel() const { return status >= 0x80 && status < 0xF0; }
  bool isMeta() const { return status == MetaStatus; }
  bool isMeta(std::uint8_t type) const { return isMeta() && data1 == type; }
  bool isSysEx() const { return status == SysExStatus || status == SysExEscapeStatus; }
  std::uint8_t channel() const { return status & 0x0F; }

  // The same event: whether the status byte was left out is how it was stored, not what it is.
  friend bool operator==(const Event& a, const Event& b) {
    return a.delta == b.delta && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2 &&
           a.bytes == b.bytes;
  }
};

// Data bytes after a channel status: one for program change (0xC0) and channel pressure (0xD0).
constexpr int channelDataLength(std::uint8_t status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

Event channelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t data1, std::uint8_t data2 = 0);
Event metaEvent(std::uint32_t delta, std::uint8_t type, std::string bytes);
// status is SysExStatus or SysExEscapeStatus; bytes are the payload after the length.
Event sysExEvent(std::uint32_t delta, std::uint8_t status, std::string bytes);
Event tempoEvent(std::uint32_t delta, std::uint32_t microsecondsPerQuarter);
Event endOfTrackEvent(std::uint32_t delta);

// Microseconds per quarter note set by a tempo event. None for any other event, and for a
// tempo event that cannot be played (payload shorter than three bytes, or a tempo of 0).
std::optional<std::uint32_t> tempoOf(const Event& event);

// Why the writer cannot store the event unchanged (a value out of range, a data byte where the
// message has none, a status that a file cannot hold); empty when it can.
std::string whyInvalid(const Event& event);

}  // namespace smf
