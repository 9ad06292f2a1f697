#pragma once
// The MIDI part of the audio library: SoundFonts, font lists, MIDI streams, live events, marks.

#include "platform/audio/bass.h"

using HSOUNDFONT = DWORD;

// Flags of BASS_MIDI_StreamCreateFile (besides BASS_STREAM_* and BASS_UNICODE of bass.h).
constexpr DWORD BASS_MIDI_DECAYEND = 0x1000;  // keep rendering after the last event until the notes have decayed

// Channel type of MIDI streams (BASS_CHANNELINFO.ctype).
constexpr DWORD BASS_CTYPE_STREAM_MIDI = 0x10d00;

// Sync types of MIDI streams (BASS_ChannelSetSync); data is the mark index for lyric and text
// syncs. Event syncs wait for the event type given as param (MIDI_EVENT_TEMPO, _NOTE, _PROGRAM,
// _VOLUME, _PAN, _REVERB, _CHORUS) as the song plays it; data is the tempo for MIDI_EVENT_TEMPO,
// else the event's parameter in the low word and its channel in the high word.
constexpr DWORD BASS_SYNC_MIDI_LYRIC = 0x10002;
constexpr DWORD BASS_SYNC_MIDI_TEXT = 0x10003;
constexpr DWORD BASS_SYNC_MIDI_EVENT = 0x10004;

// Mark types of BASS_MIDI_StreamGetMark.
constexpr DWORD BASS_MIDI_MARK_LYRIC = 2;  // lyric meta events
constexpr DWORD BASS_MIDI_MARK_TEXT = 3;   // text meta events

// Events of BASS_MIDI_StreamEvent / GetEvent.
constexpr DWORD MIDI_EVENT_NOTE = 1;         // param: key | velocity << 8 (velocity 0 releases the key)
constexpr DWORD MIDI_EVENT_PROGRAM = 2;      // param: program 0-127, resolved through the stream's font list
constexpr DWORD MIDI_EVENT_VOLUME = 12;      // param: 0-127 (controller 7)
constexpr DWORD MIDI_EVENT_PAN = 13;         // param: 0-127, 64 centre (controller 10)
constexpr DWORD MIDI_EVENT_REVERB = 23;      // param: 0-127 (controller 91)
constexpr DWORD MIDI_EVENT_CHORUS = 24;      // param: 0-127 (controller 93)
constexpr DWORD MIDI_EVENT_TEMPO = 62;       // param: microseconds per quarter note; channel ignored
constexpr DWORD MIDI_EVENT_TRANSPOSE = 0x10001;  // param: 100 = none, 52-148 semitones offset by 100

// A lyric or text mark: the track it is in, its byte position and its raw (Windows-1252) text.
struct BASS_MIDI_MARK {
  DWORD track;
  DWORD pos;
  const char* text;  // zero-terminated; valid while the stream exists
};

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

// Name of preset `preset` in bank `bank` of the font (bank 128: drum kits), null when the font has
// no such preset. Valid until the font is freed.
const char* BASS_MIDI_FontGetPreset(HSOUNDFONT handle, int preset, int bank);

// Font volume 0 to 1 (may go above 1), applied to every stream that uses the font.
BOOL BASS_MIDI_FontSetVolume(HSOUNDFONT handle, float volume);
// The font's volume; negative on failure.
float BASS_MIDI_FontGetVolume(HSOUNDFONT handle);

// Copies up to count entries of the stream's font list (handle 0: the default list) into fonts;
// with fonts null returns the entry count. (DWORD)-1 on failure.
DWORD BASS_MIDI_StreamGetFonts(HSTREAM handle, BASS_MIDI_FONT* fonts, DWORD count);

// Opens a Standard MIDI File as a stream. mem != 0: file points at length bytes of memory (copied);
// otherwise file is a path, UTF-16 with BASS_UNICODE, else UTF-8; offset/length select part of it
// (length 0: to the end). flags: BASS_STREAM_DECODE, BASS_STREAM_AUTOFREE (playing streams: freed
// right after their END syncs), BASS_MIDI_DECAYEND, BASS_UNICODE. freq 0: the device's rate (44100 without a device). Returns 0 on failure:
// BASS_ERROR_INIT (a playing stream without a device), BASS_ERROR_FILEOPEN, BASS_ERROR_FILEFORM.
HSTREAM BASS_MIDI_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags,
                                   DWORD freq);

// Applies a live event on channel chan (0-15) from the next sample.
BOOL BASS_MIDI_StreamEvent(HSTREAM handle, DWORD chan, DWORD event, DWORD param);

// Current value of the event on the channel; for MIDI_EVENT_TEMPO the song's own tempo at the
// current position. (DWORD)-1 on failure.
DWORD BASS_MIDI_StreamGetEvent(HSTREAM handle, DWORD chan, DWORD event);

// Mark `index` (per type, in time order) of type BASS_MIDI_MARK_*; FALSE when there is none.
BOOL BASS_MIDI_StreamGetMark(HSTREAM handle, DWORD type, DWORD index, BASS_MIDI_MARK* mark);
