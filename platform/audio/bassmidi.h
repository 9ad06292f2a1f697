#pragma once
// The MIDI part of the audio library: SoundFonts, font lists, MIDI streams, live events, marks.

#include "platform/audio/bass.h"

using HSOUNDFONT = DWORD;

// One entry of a font list: which SoundFont serves which preset. preset -1 means every preset
// of the font; bank is the bank the entry applies to (128 for drum kits).
struct BASS_MIDI_FONT {
  HSOUNDFONT font;
  std::int32_t preset;
  std::int32_t bank;
};
static_assert(sizeof(BASS_MIDI_FONT) == 12);

// What BASS_MIDI_FontGetInfo reports. The strings stay valid until the font is freed.
struct BASS_MIDI_FONTINFO {
  const char* name;
  const char* copyright;
  const char* comment;
  DWORD presets;
  DWORD samsize;
  DWORD samload;
  DWORD samtype;
};

// file: a UTF-8 path, or a UTF-16 path with BASS_UNICODE in flags. Returns 0 on failure.
HSOUNDFONT BASS_MIDI_FontInit(const void* file, DWORD flags);

// Safe while streams still use the font: they keep it until they no longer need it.
BOOL BASS_MIDI_FontFree(HSOUNDFONT handle);

BOOL BASS_MIDI_FontGetInfo(HSOUNDFONT handle, BASS_MIDI_FONTINFO* info);

// handle 0 sets the default list for streams created later; entries with font 0 are skipped.
BOOL BASS_MIDI_StreamSetFonts(HSTREAM handle, const BASS_MIDI_FONT* fonts, DWORD count);
