#pragma once
// The audio library interface both programs were designed on: output device, channels,
// positions, syncs and effects. Our own implementation over FluidSynth and PortAudio; the
// names, numbers and calling conventions are the ones the windows rely on.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using QWORD = std::uint64_t;
using BOOL = std::int32_t;
using HSTREAM = DWORD;
using HCHANNEL = DWORD;
using HSYNC = DWORD;
using HFX = DWORD;

constexpr BOOL kTrue = 1;
constexpr BOOL kFalse = 0;

// Error codes, as the user sees them after "BASS error code: ".
enum : int {
  BASS_OK = 0,
  BASS_ERROR_MEM = 1,
  BASS_ERROR_FILEOPEN = 2,
  BASS_ERROR_DRIVER = 3,
  BASS_ERROR_HANDLE = 5,
  BASS_ERROR_FORMAT = 6,
  BASS_ERROR_POSITION = 7,
  BASS_ERROR_INIT = 8,
  BASS_ERROR_START = 9,
  BASS_ERROR_ALREADY = 14,
  BASS_ERROR_NOCHAN = 18,
  BASS_ERROR_ILLTYPE = 19,
  BASS_ERROR_ILLPARAM = 20,
  BASS_ERROR_DEVICE = 23,
  BASS_ERROR_NOPLAY = 24,
  BASS_ERROR_FREQ = 25,
  BASS_ERROR_NOTFILE = 27,
  BASS_ERROR_EMPTY = 31,
  BASS_ERROR_CREATE = 33,
  BASS_ERROR_NOFX = 34,
  BASS_ERROR_NOTAVAIL = 37,
  BASS_ERROR_DECODE = 38,
  BASS_ERROR_FILEFORM = 41,
  BASS_ERROR_VERSION = 43,
  BASS_ERROR_ENDED = 45,
  BASS_ERROR_BUSY = 46,
  BASS_ERROR_UNKNOWN = -1,
};

// BASS_SetConfig options.
constexpr DWORD BASS_CONFIG_FLOATDSP = 9;

// Flags shared by streams and fonts.
constexpr DWORD BASS_SAMPLE_8BITS = 1;
constexpr DWORD BASS_SAMPLE_FLOAT = 256;
constexpr DWORD BASS_STREAM_DECODE = 0x200000;
constexpr DWORD BASS_STREAM_AUTOFREE = 0x40000;
constexpr DWORD BASS_STREAM_BLOCK = 0x100000;
constexpr DWORD BASS_UNICODE = 0x80000000;

// BASS_ChannelIsActive results.
constexpr DWORD BASS_ACTIVE_STOPPED = 0;  // also a decoding stream that has reached its end
constexpr DWORD BASS_ACTIVE_PLAYING = 1;
constexpr DWORD BASS_ACTIVE_STALLED = 2;
constexpr DWORD BASS_ACTIVE_PAUSED = 3;

// Position modes of BASS_ChannelGetLength / GetPosition / SetPosition.
constexpr DWORD BASS_POS_BYTE = 0;
constexpr DWORD BASS_POS_MIDI_TICK = 2;

// Channel attributes.
constexpr DWORD BASS_ATTRIB_VOL = 2;  // 0 (silent) to 1 (full)

// Sync types of BASS_ChannelSetSync; MIXTIME and ONETIME are flags added to a type.
// Without MIXTIME a playing stream's syncs are called one after another on the engine's sync
// thread; with it, at the exact moment on the thread that renders the stream (SETPOS: on the
// thread that sets the position). A decoding stream calls every sync on the thread that asks for
// its data. Sync procedures may call the stream's functions, free it included. Ordinary syncs
// already due when their stream is freed are still called, with the handle that is now gone.
constexpr DWORD BASS_SYNC_END = 2;                // the stream reached its end (after the decay with BASS_MIDI_DECAYEND)
constexpr DWORD BASS_SYNC_SETPOS = 11;            // the position was set (seek)
constexpr DWORD BASS_SYNC_MIXTIME = 0x40000000;   // call on the mixing thread at the moment of the event
constexpr DWORD BASS_SYNC_ONETIME = 0x80000000;   // remove the sync after its first call

// Channel types of BASS_CHANNELINFO.ctype.
constexpr DWORD BASS_CTYPE_STREAM = 0x10000;

// What BASS_ChannelGetInfo reports. Streams here are always 16-bit stereo.
struct BASS_CHANNELINFO {
  DWORD freq;            // sample rate in Hz
  DWORD chans;           // channel count (2)
  DWORD flags;           // BASS_STREAM_* / BASS_MIDI_* flags the stream was created with
  DWORD ctype;           // BASS_CTYPE_*
  DWORD origres;         // original resolution in bits (16)
  DWORD plugin;          // 0
  DWORD sample;          // 0
  const char* filename;  // the file name the stream was created from (UTF-8), null for memory streams
};

// A sync procedure: handle is the sync, channel the stream it fired for, data depends on the type
// (mark index for lyric/text syncs, the event's parameter for MIDI event syncs, 0 otherwise).
using SYNCPROC = void(HSYNC handle, DWORD channel, DWORD data, void* user);

// A download procedure of BASS_StreamCreateURL (accepted, never called).
using DOWNLOADPROC = void(const void* buffer, DWORD length, void* user);

// Version word of this implementation: 2.4 in the high word.
DWORD BASS_GetVersion();

// device -1 is the default output (or a silent real-time device where the machine has none),
// 0 the silent device; freq is the output rate. win and clsid are accepted and ignored.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* win, const void* clsid);

// Stops and frees every stream with its syncs and effects, and closes the device. SoundFonts stay
// loaded: they are not device objects.
BOOL BASS_Free();

BOOL BASS_SetConfig(DWORD option, DWORD value);

// The error code of the last call made on the calling thread.
int BASS_ErrorGetCode();

// Frees a stream (playing or not), its syncs and effects. Safe from inside the stream's own sync.
BOOL BASS_StreamFree(HSTREAM handle);

// Streams of internet addresses are not provided: always fails with BASS_ERROR_FILEOPEN
// (BASS_ERROR_ILLPARAM for a null url).
HSTREAM BASS_StreamCreateURL(const char* url, DWORD offset, DWORD flags, DOWNLOADPROC* proc, void* user);

// Starts or resumes a playing stream; restart != 0 starts it from the beginning. Fails with
// BASS_ERROR_NOTAVAIL on a decoding stream, BASS_ERROR_START without a device.
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);

// Pauses a playing stream (BASS_ERROR_NOPLAY when it is not playing).
BOOL BASS_ChannelPause(DWORD handle);

// BASS_ACTIVE_*: a decoding stream is "playing" until its end; an unknown handle is stopped.
DWORD BASS_ChannelIsActive(DWORD handle);

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info);

// Length in mode (BASS_POS_BYTE or BASS_POS_MIDI_TICK); (QWORD)-1 on failure.
QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode);

// Current position in mode; (QWORD)-1 on failure.
QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode);

// Seeks to pos (bytes or ticks): sounding notes stop, the file's controllers, programs and tempo
// at pos are restored, SETPOS syncs fire.
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode);

// Byte count to seconds at the stream's rate; negative on failure.
double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos);

// Seconds to a whole number of frames in bytes; (QWORD)-1 on failure.
QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos);

// Decoding streams only: renders up to length bytes (whole frames) of 16-bit stereo into
// buffer. Returns the bytes written, or (DWORD)-1 with BASS_ERROR_ENDED at the end.
// The stream's syncs are called on the calling thread while it renders.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);

// Calls proc when the event of type (BASS_SYNC_* plus flags) happens; param depends on the type.
// Returns the sync handle, 0 on failure.
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);

BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync);

// Puts an effect of type (BASS_FX_BFX_*, bass_fx.h) on the stream; higher priority runs first.
// Returns the effect handle, 0 on failure (BASS_ERROR_ILLTYPE for an unknown type).
HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority);

BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx);

// params points at the effect type's parameter record (bass_fx.h).
BOOL BASS_FXSetParameters(HFX handle, const void* params);
BOOL BASS_FXGetParameters(HFX handle, void* params);
