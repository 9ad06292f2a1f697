// SoundFont loading and font lists.

#include "platform/audio/bassmidi.h"
#include "platform/audio/error_state.h"
#include "platform/audio/font_list.h"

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

BOOL BASS_MIDI_StreamSetFonts(HSTREAM handle, const BASS_MIDI_FONT* fonts, DWORD count) {
  int error = BASS_OK;
  auto list = audio::FontList::fromRecords(fonts, count, error);
  if (!list) return audio::fail(error);
  if (handle != 0) return audio::fail(BASS_ERROR_HANDLE);  // no stream of that handle exists
  audio::setDefaultFontList(std::move(*list));
  return audio::succeed();
}
