// libFuzzer target for the SoundFont header reader: any bytes give a header or a reason, the same
// whether they are read from memory or from a file with seeks.

#include "platform/audio/soundfont_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const audio::SoundFontReadResult inMemory = audio::readSoundFont(bytes);
  const audio::SoundFontReadResult fromFile = audio::readSoundFontFile(fuzz::scratchFile("font.sf2", bytes));
  fuzz::require(inMemory.ok() == fromFile.ok(), "memory and file agree on whether the bytes are a SoundFont");
  if (!inMemory.ok()) {
    fuzz::require(!inMemory.error().message.empty() && inMemory.error().message == fromFile.error().message,
                  "a refusal says why, the same for memory and file");
    return 0;
  }
  const audio::SoundFontHeader& header = inMemory.header();
  fuzz::require(header.name == fromFile.header().name && header.copyright == fromFile.header().copyright &&
                    header.presets == fromFile.header().presets &&
                    header.sampleDataBytes == fromFile.header().sampleDataBytes,
                "memory and file give the same header");
  fuzz::require(header.sampleDataBytes <= size, "the sample data lies inside the file");
  for (const audio::SoundFontPreset& preset : header.presets) {
    fuzz::require(preset.name.size() <= 20, "a preset name has at most 20 bytes");
    fuzz::require(header.findPreset(preset.bank, preset.number) != nullptr, "every preset can be found");
  }
  return 0;
}
