#include "platform/smf/tempo_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace smf {
namespace {

struct TempoEvent {
  std::uint64_t tick;
  std::uint32_t tempo;
};

// Tempo events of all tracks by tick; at one tick they keep track order, then file order.
std::vector<TempoEvent> tempoEvents(const File& file) {
  std::vector<TempoEvent> found;
  for (const Track& track : file.tracks) {
    std::uint64_t tick = 0;
    for (const Event& event : track.events) {
      tick += event.delta;
      if (const auto tempo = tempoOf(event)) found.push_back({tick, *tempo});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const TempoEvent& a, const TempoEvent& b) { return a.tick < b.tick; });
  return found;
}

}  // namespace

TempoMap::TempoMap(const File& file) : division_(file.division), changes_{{0, DefaultTempo, 0.0}} {
  for (const TempoEvent& event : tempoEvents(file)) {
    TempoChange& last = changes_.back();
    if (event.tick == last.tick) {
      last.microsecondsPerQuarter = event.tempo;
    } else {
      const double seconds = last.seconds + static_cast<double>(event.tick - last.tick) * secondsPerTick(last);
      changes_.push_back({event.tick, event.tempo, seconds});
    }
  }
}

double TempoMap::secondsPerTick(const TempoChange& change) const {
  return change.microsecondsPerQuarter / (1e6 * division_);
}

const TempoChange& TempoMap::changeAtTick(std::uint64_t tick) const {
  const auto after = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                      [](std::uint64_t value, const TempoChange& change) { return value < change.tick; });
  return *std::prev(after);
}

std::uint32_t TempoMap::tempoAt(std::uint64_t tick) const { return changeAtTick(tick).microsecondsPerQuarter; }

double TempoMap::secondsAt(std::uint64_t tick) const {
  const TempoChange& change = changeAtTick(tick);
  return change.seconds + static_cast<double>(tick - change.tick) * secondsPerTick(change);
}

std::uint64_t TempoMap::tickAt(double seconds) const {
  if (!(seconds > 0)) return 0;
  const auto after = std::upper_bound(changes_.begin(), changes_.end(), seconds,
                                      [](double value, const TempoChange& change) { return value < change.seconds; });
  const TempoChange& change = *std::prev(after);
  constexpr double tolerance = 1e-6;  // of a tick: floating-point error, not a real time difference
  const double ticks = std::floor((seconds - change.seconds) / secondsPerTick(change) + tolerance);
  const std::uint64_t ticksLeft = UINT64_MAX - change.tick;
  return change.tick + (ticks < static_cast<double>(ticksLeft) ? static_cast<std::uint64_t>(ticks) : ticksLeft);
}

std::uint64_t TempoMap::bytePositionOf(std::uint64_t tick, std::uint32_t sampleRate) const {
  constexpr double tolerance = 1e-6;  // of a frame
  constexpr double mostFrames = static_cast<double>(MaxBytePosition / BytesPerFrame);
  const double frames = std::ceil(secondsAt(tick) * sampleRate - tolerance);
  if (!(frames < mostFrames)) return MaxBytePosition;
  return static_cast<std::uint64_t>(std::max(frames, 0.0)) * BytesPerFrame;
}

std::uint64_t TempoMap::tickAtBytePosition(std::uint64_t bytes, std::uint32_t sampleRate) const {
  // The time of the frame gives the tick; the steps after it settle the ticks whose own byte
  // position lies within floating-point error of the frame, so both functions agree exactly.
  std::uint64_t tick = tickAt(static_cast<double>(bytes / BytesPerFrame) / sampleRate);
  while (tick > 0 && bytePositionOf(tick, sampleRate) > bytes) --tick;
  for (std::uint64_t next = tick + 1; next != 0; ++next) {
    const std::uint64_t position = bytePositionOf(next, sampleRate);
    if (position > bytes || position == MaxBytePosition) break;
    tick = next;
  }
  return tick;
}

}  // namespace smf
