#include "platform/audio/font_list.h"

#include <mutex>

namespace audio {
namespace {

std::mutex defaultListMutex;

FontList& storedDefaultList() {
  static FontList list;
  return list;
}

}  // namespace

std::optional<FontList> FontList::fromRecords(const BASS_MIDI_FONT* records, DWORD count, int& error) {
  if (records == nullptr && count > 0) {
    error = BASS_ERROR_ILLPARAM;
    return std::nullopt;
  }
  FontList list;
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].font == 0) continue;
    auto font = soundFonts().find(records[i].font);
    if (!font) {
      error = BASS_ERROR_HANDLE;
      return std::nullopt;
    }
    list.entries_.push_back({records[i].font, std::move(font), records[i].preset, records[i].bank});
  }
  return list;
}

std::vector<BASS_MIDI_FONT> FontList::records() const {
  std::vector<BASS_MIDI_FONT> records;
  records.reserve(entries_.size());
  for (const FontListEntry& entry : entries_) records.push_back({entry.handle, entry.preset, entry.bank});
  return records;
}

std::optional<PresetChoice> FontList::match(int bank, int program) const {
  for (const FontListEntry& entry : entries_) {
    const SoundFontHeader& header = entry.font->header;
    if (entry.preset < 0) {
      const int fontBank = bank - entry.bank;
      if (fontBank >= 0 && header.findPreset(static_cast<std::uint16_t>(fontBank), static_cast<std::uint16_t>(program))) {
        return PresetChoice{entry.font, fontBank, program};
      }
    } else if (entry.preset == program && entry.bank == bank) {
      for (const int fontBank : {bank, 0}) {
        if (header.findPreset(static_cast<std::uint16_t>(fontBank), static_cast<std::uint16_t>(program))) {
          return PresetChoice{entry.font, fontBank, program};
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<PresetChoice> FontList::resolve(int bank, int program) const {
  if (auto choice = match(bank, program)) return choice;
  if (bank == kDrumBank) return program != 0 ? match(kDrumBank, 0) : std::nullopt;
  return bank != 0 ? match(0, program) : std::nullopt;
}

FontList defaultFontList() {
  std::lock_guard lock(defaultListMutex);
  return storedDefaultList();
}

void setDefaultFontList(FontList list) {
  std::lock_guard lock(defaultListMutex);
  storedDefaultList() = std::move(list);
}

}  // namespace audio
