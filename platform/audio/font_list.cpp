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
    list.entries_.push_back({std::move(font), records[i].preset, records[i].bank});
  }
  return list;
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
