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
enum : DWORD {
  BASS_CONFIG_FLOATDSP = 9,
};

// Flags shared by streams and fonts.
enum : DWORD {
  BASS_SAMPLE_8BITS = 1,
  BASS_SAMPLE_FLOAT = 256,
  BASS_STREAM_DECODE = 0x200000,
  BASS_STREAM_AUTOFREE = 0x40000,
  BASS_STREAM_BLOCK = 0x100000,
  BASS_UNICODE = 0x80000000,
};

// Version word of this implementation: 2.4 in the high word.
DWORD BASS_GetVersion();

// device -1 is the default output (or a silent real-time device where the machine has none),
// 0 the silent device; freq is the output rate. win and clsid are accepted and ignored.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* win, const void* clsid);

// Stops and frees every stream, font and effect, and closes the device.
BOOL BASS_Free();

BOOL BASS_SetConfig(DWORD option, DWORD value);

// The error code of the last call made on the calling thread.
int BASS_ErrorGetCode();
