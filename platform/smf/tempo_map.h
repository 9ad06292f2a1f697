#pragma once
// The song's time line: which tempo holds at each tick, and where a tick falls in seconds and in
// bytes of 16-bit stereo audio.

#include "platform/smf/file.h"

#include <cstdint>
#include <vector>

namespace smf {

struct TempoChange {
  std::uint64_t tick = 0;
  std::uint32_t microsecondsPerQuarter = 0;
  double seconds = 0;  // time of tick
};

class TempoMap {
 public:
  static constexpr std::uint32_t DefaultTempo = 500000;  // 120 beats per minute
  static constexpr std::uint32_t BytesPerFrame = 4;      // 16-bit stereo
  // No real song lasts a day. Players refuse longer ones, which keeps every byte position of
  // a song they play far inside 64 bits at any sample rate.
  static constexpr double MaxSongSeconds = 24.0 * 60 * 60;
  // The largest position in bytes (whole frames); later times saturate to it.
  static constexpr std::uint64_t MaxBytePosition = UINT64_MAX / BytesPerFrame * BytesPerFrame;

  // Tempo events of every track count (format 2 included); of several at one tick the last in
  // track order, then file order, wins. Tempo events that cannot be played are passed over
  // (tempoOf). Before the first tempo event the default tempo holds. The file's division is
  // one the reader accepts (1 to 32767 ticks per quarter note).
  explicit TempoMap(const File& file);

  std::uint16_t division() const { return division_; }

  // In tick order, one per tick; the first is at tick 0.
  const std::vector<TempoChange>& changes() const { return changes_; }

  std::uint32_t tempoAt(std::uint64_t tick) const;
  double secondsAt(std::uint64_t tick) const;
  // The last tick whose time is not after seconds (0 for negative times; the largest tick for
  // times beyond it).
  std::uint64_t tickAt(double seconds) const;

  // The first whole frame at or after the tick's time, in bytes (always whole frames): an event
  // at the tick takes effect there. A time within a millionth of a frame of a frame's start
  // counts as on it, which absorbs floating-point error. Saturates at MaxBytePosition.
  std::uint64_t bytePositionOf(std::uint64_t tick, std::uint32_t sampleRate) const;
  // The tick in force at a byte position: the last tick whose bytePositionOf is not after it
  // (short of MaxBytePosition, where ticks can no longer be told apart).
  std::uint64_t tickAtBytePosition(std::uint64_t bytes, std::uint32_t sampleRate) const;

 private:
  const TempoChange& changeAtTick(std::uint64_t tick) const;
  double secondsPerTick(const TempoChange& change) const;

  std::uint16_t division_;
  std::vector<TempoChange> changes_;
};

}  // namespace smf
