#include "editor/channel_presets.h"

namespace partivo {
namespace {

constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kPanController = 10;
constexpr std::uint8_t kReverbController = 91;
constexpr std::uint8_t kChorusController = 93;

void keepFirst(std::optional<std::uint8_t>& setting, std::uint8_t value) {
  if (!setting) setting = value;
}

}  // namespace

std::array<ChannelPreset, 16> findChannelPresets(const smf::File& song) {
  std::array<ChannelPreset, 16> presets{};
  // A first pan of 0 gives way to the channel's next pan, whatever that one is.
  std::array<bool, 16> panMayChange{};
  for (const smf::Track& track : song.tracks) {
    for (const smf::Event& event : track.events) {
      if (!event.isChannel()) continue;
      ChannelPreset& preset = presets[event.channel()];
      const std::uint8_t kind = event.status & 0xF0;
      if (kind == kNoteOn) preset.used = true;
      if (kind != kControlChange) continue;
      switch (event.data1) {
        case kPanController:
          if (!preset.pan || panMayChange[event.channel()]) {
            panMayChange[event.channel()] = !preset.pan && event.data2 == 0;
            preset.pan = event.data2;
          }
          break;
        case kReverbController:
          keepFirst(preset.reverb, event.data2);
          break;
        case kChorusController:
          keepFirst(preset.chorus, event.data2);
          break;
        default:
          break;
      }
    }
  }
  return presets;
}

}  // namespace partivo
