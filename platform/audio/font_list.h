#pragma once
// A font list: which SoundFont serves which preset, first matching entry first.

#include "platform/audio/bassmidi.h"
#include "platform/audio/soundfont.h"

#include <memory>
#include <optional>
#include <vector>

namespace audio {

struct FontListEntry {
  HSOUNDFONT handle = 0;
  std::shared_ptr<SoundFont> font;
  std::int32_t preset = -1;  // -1: every preset of the font
  std::int32_t bank = 0;
};

// Which preset of which SoundFont a channel plays.
struct PresetChoice {
  std::shared_ptr<SoundFont> font;
  int bank = 0;    // the bank in the font
  int preset = 0;  // the preset number in the font

  bool operator==(const PresetChoice&) const = default;
};

class FontList {
 public:
  static constexpr int kDrumBank = 128;

  // The preset a channel selecting bank and program plays. The first matching entry wins:
  // a preset -1 entry offers every preset of its font, its bank added to the font's banks; an
  // entry with preset P offers program P of its bank, played with the font's preset P of that
  // bank or, when the font has none there, of bank 0. When no entry matches, a drum request
  // falls back to kit 0, a melodic one to bank 0 of the same program; else none (silence).
  std::optional<PresetChoice> resolve(int bank, int program) const;

  // The list of the records, skipping entries with font 0; BASS_ERROR_HANDLE when a record
  // names a font that is not loaded.
  static std::optional<FontList> fromRecords(const BASS_MIDI_FONT* records, DWORD count, int& error);

  const std::vector<FontListEntry>& entries() const { return entries_; }

  // The records the list was made of (without the skipped font 0 entries).
  std::vector<BASS_MIDI_FONT> records() const;

 private:
  std::optional<PresetChoice> match(int bank, int program) const;

  std::vector<FontListEntry> entries_;
};

// The list streams get when they are created.
FontList defaultFontList();
void setDefaultFontList(FontList list);

}  // namespace audio
