#pragma once
// A font list: which SoundFont serves which preset, first matching entry first.

#include "platform/audio/bassmidi.h"
#include "platform/audio/soundfont.h"

#include <memory>
#include <optional>
#include <vector>

namespace audio {

struct FontListEntry {
  std::shared_ptr<SoundFont> font;
  std::int32_t preset = -1;  // -1: every preset of the font
  std::int32_t bank = 0;
};

class FontList {
 public:
  // The list of the records, skipping entries with font 0; BASS_ERROR_HANDLE when a record
  // names a font that is not loaded.
  static std::optional<FontList> fromRecords(const BASS_MIDI_FONT* records, DWORD count, int& error);

  const std::vector<FontListEntry>& entries() const { return entries_; }

 private:
  std::vector<FontListEntry> entries_;
};

// The list streams get when they are created.
FontList defaultFontList();
void setDefaultFontList(FontList list);

}  // namespace audio
