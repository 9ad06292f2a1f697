#pragma once
// The current value of each channel's live-event settings (program, volume, pan, reverb,
// chorus, transposition), kept where BASS_MIDI_StreamGetEvent can read it from any thread while
// the stream renders.

#include "platform/audio/bassmidi.h"
#include "platform/audio/font_synth.h"

#include <array>
#include <atomic>
#include <optional>

namespace audio {

class ChannelValues {
 public:
  static constexpr int kNoTransposition = 100;

  ChannelValues() { resetAll(); }

  // Only the events listed above; none for others.
  std::optional<DWORD> get(int channel, DWORD event) const {
    const int slot = slotOf(event);
    if (slot < 0) return std::nullopt;
    return values_[index(channel, slot)].load(std::memory_order_relaxed);
  }

  // Ignored for events not listed above.
  void set(int channel, DWORD event, DWORD value) {
    const int slot = slotOf(event);
    if (slot >= 0) values_[index(channel, slot)].store(value, std::memory_order_relaxed);
  }

  // The defaults of a reset channel; the transposition, which is no MIDI setting, stays.
  void reset(int channel) {
    set(channel, MIDI_EVENT_PROGRAM, 0);
    set(channel, MIDI_EVENT_VOLUME, 100);
    set(channel, MIDI_EVENT_PAN, 64);
    set(channel, MIDI_EVENT_REVERB, 40);
    set(channel, MIDI_EVENT_CHORUS, 0);
  }

 private:
  static constexpr DWORD kEvents[] = {MIDI_EVENT_PROGRAM, MIDI_EVENT_VOLUME, MIDI_EVENT_PAN,
                                      MIDI_EVENT_REVERB,  MIDI_EVENT_CHORUS, MIDI_EVENT_TRANSPOSE};
  static constexpr int kSlots = static_cast<int>(std::size(kEvents));

  static int slotOf(DWORD event) {
    for (int slot = 0; slot < kSlots; ++slot) {
      if (kEvents[slot] == event) return slot;
    }
    return -1;
  }

  static std::size_t index(int channel, int slot) { return static_cast<std::size_t>(channel * kSlots + slot); }

  void resetAll() {
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      reset(channel);
      set(channel, MIDI_EVENT_TRANSPOSE, kNoTransposition);
    }
  }

  std::array<std::atomic<DWORD>, static_cast<std::size_t>(kMidiChannels * kSlots)> values_{};
};

}  // namespace audio
