#pragma once
// A loaded SoundFont: its file and header. Shared by the font table and by every stream whose
// font list names it, so freeing its handle never pulls it from under a playing stream.

#include "platform/audio/handle_table.h"
#include "platform/audio/soundfont_file.h"

#include <atomic>
#include <string>

namespace audio {

struct SoundFont {
  std::string path;  // UTF-8
  SoundFontHeader header;
  std::atomic<float> volume{1.0F};
};

HandleTable<SoundFont>& soundFonts();

}  // namespace audio
