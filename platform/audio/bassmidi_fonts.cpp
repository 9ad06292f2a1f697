// SoundFont loading and font lists.

#include "platform/audio/bassmidi.h"
#include "platform/audio/call_log.h"
#include "platform/audio/error_state.h"
#include "platform/audio/font_list.h"
#include "platform/audio/stream_registry.h"

#include <algorithm>

#include <QString>

namespace audio {

HandleTable<SoundFont>& soundFonts() {
  static HandleTable<SoundFont> table;
  return table;
}

}  // namespace audio

namespace {

QString pathArgument(const void* file, DWORD flags) {
  if ((flags & BASS_UNICODE) != 0) return QString::fromUtf16(static_cast<const char16_t*>(file));
  return QString::fromUtf8(static_cast<const char*>(file));
}

}  // namespace

HSOUNDFONT BASS_MIDI_FontInit(const void* file, DWORD flags) {
  if (file == nullptr) return audio::fail<HSOUNDFONT>(BASS_ERROR_FILEOPEN);
  const QString path = pathArgument(file, flags);
  auto result = audio::readSoundFontFile(path);
  if (!result.ok()) {
    return audio::fail<HSOUNDFONT>(result.error().failure == audio::SoundFontFailure::CannotOpen
                                       ? BASS_ERROR_FILEOPEN
                                       : BASS_ERROR_FILEFORM);
  }
  auto font = std::make_shared<audio::SoundFont>();
  font->path = path.toStdString();
  font->header = result.header();
  return audio::succeed(audio::soundFonts().add(std::move(font)));
}

BOOL BASS_MIDI_FontFree(HSOUNDFONT handle) {
  return audio::soundFonts().remove(handle) ? audio::succeed() : audio::fail(BASS_ERROR_HANDLE);
}

BOOL BASS_MIDI_FontGetInfo(HSOUNDFONT handle, BASS_MIDI_FONTINFO* info) {
  const auto font = audio::soundFonts().find(handle);
  if (!font) return audio::fail(BASS_ERROR_HANDLE);
  if (info == nullptr) return audio::fail(BASS_ERROR_ILLPARAM);
  // The strings live in the font, which the table keeps until the handle is freed.
  *info = {font->header.name.c_str(),
           font->header.copyright.c_str(),
           nullptr,
           static_cast<DWORD>(font->header.presets.size()),
           font->header.sampleDataBytes,
           font->header.sampleDataBytes,
           0};
  return audio::succeed();
}

const char* BASS_MIDI_FontGetPreset(HSOUNDFONT handle, int preset, int bank) {
  const auto font = audio::soundFonts().find(handle);
  if (!font) return audio::fail<const char*>(BASS_ERROR_HANDLE);
  const bool inRange = preset >= 0 && preset <= 0xFFFF && bank >= 0 && bank <= 0xFFFF;
  const audio::SoundFontPreset* found =
      inRange ? font->header.findPreset(static_cast<std::uint16_t>(bank), static_cast<std::uint16_t>(preset)) : nullptr;
  if (found == nullptr) return audio::fail<const char*>(BASS_ERROR_ILLPARAM);
  // The name lives in the font, which the table keeps until the handle is freed.
  return audio::succeed(found->name.c_str());
}

BOOL BASS_MIDI_FontSetVolume(HSOUNDFONT handle, float volume) {
  const auto font = audio::soundFonts().find(handle);
  if (!font) return audio::fail(BASS_ERROR_HANDLE);
  if (!(volume >= 0.0F)) return audio::fail(BASS_ERROR_ILLPARAM);
  font->volume.store(volume);
  return audio::succeed();
}

float BASS_MIDI_FontGetVolume(HSOUNDFONT handle) {
  const auto font = audio::soundFonts().find(handle);
  if (!font) return audio::failWith(BASS_ERROR_HANDLE, -1.0F);
  return audio::succeed(font->volume.load());
}

BOOL BASS_MIDI_StreamSetFonts(HSTREAM handle, const BASS_MIDI_FONT* fonts, DWORD count) {
  const auto set = [&]() -> BOOL {
    int error = BASS_OK;
    auto list = audio::FontList::fromRecords(fonts, count, error);
    if (!list) return audio::fail(error);
    if (handle == 0) {
      audio::setDefaultFontList(std::move(*list));
      return audio::succeed();
    }
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::fail(BASS_ERROR_HANDLE);
    stream->setFonts(std::move(*list));
    return audio::succeed();
  }();
  if (!audio::CallLog::enabled()) return set;
  std::vector<std::int64_t> entries;
  for (DWORD i = 0; fonts != nullptr && i < count; ++i) entries.insert(entries.end(), {fonts[i].font, fonts[i].preset, fonts[i].bank});
  return audio::logged(set, "BASS_MIDI_StreamSetFonts", handle, std::move(entries));
}

DWORD BASS_MIDI_StreamGetFonts(HSTREAM handle, BASS_MIDI_FONT* fonts, DWORD count) {
  constexpr DWORD kFailed = 0xFFFFFFFF;
  std::vector<BASS_MIDI_FONT> records;
  if (handle == 0) {
    records = audio::defaultFontList().records();
  } else {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailed);
    records = stream->fonts().records();
  }
  if (fonts == nullptr) return audio::succeed(static_cast<DWORD>(records.size()));
  const DWORD copied = std::min(count, static_cast<DWORD>(records.size()));
  std::copy_n(records.begin(), copied, fonts);
  return audio::succeed(copied);
}
