#pragma once
// The BladeEnc-style encoder interface the encoder classes were designed on: one configuration
// record in, a stream handle out, chunks of 16-bit samples in, MP3 bytes out. Our own
// implementation over libmp3lame; the record layouts, codes and calling sequence are the ones
// the encoder classes rely on.
//
// Input is always 16-bit stereo, channels interleaved; nMode chooses the output channel mode
// (mono output is a downmix).

#include <cstddef>
#include <cstdint>

using BE_ERR = std::uint32_t;
using HBE_STREAM = std::uint32_t;  // 0 is never a stream

// Results.
enum : BE_ERR {
  BE_ERR_SUCCESSFUL = 0,
  BE_ERR_INVALID_FORMAT = 1,             // the record is not a LAME configuration
  BE_ERR_INVALID_FORMAT_PARAMETERS = 2,  // LAME refuses a value of the record or of a call
  BE_ERR_NO_MORE_HANDLES = 3,            // no encoder could be created
  BE_ERR_INVALID_HANDLE = 4,             // unknown or closed stream
  BE_ERR_BUFFER_TOO_SMALL = 5,           // the output does not fit the announced buffer size
};

// dwConfig of the record.
constexpr std::uint32_t BE_CONFIG_LAME = 256;

// nMode: the output channel mode.
enum : std::int32_t {
  BE_MP3_MODE_STEREO = 0,
  BE_MP3_MODE_JSTEREO = 1,
  BE_MP3_MODE_DUALCHANNEL = 2,
  BE_MP3_MODE_MONO = 3,
};

// dwMpegVersion (informative: the output rate decides the MPEG version).
enum : std::uint32_t {
  MPEG2 = 0,
  MPEG1 = 1,
};

// nPreset: quality presets.
enum : std::int32_t {
  LQP_NOPRESET = -1,
  LQP_NORMAL_QUALITY = 0,
  LQP_LOW_QUALITY = 1,
  LQP_HIGH_QUALITY = 2,
  LQP_VOICE_QUALITY = 3,
  LQP_R3MIX = 4,
  LQP_VERYHIGH_QUALITY = 5,
  LQP_STANDARD = 6,
  LQP_FAST_STANDARD = 7,
  LQP_EXTREME = 8,
  LQP_FAST_EXTREME = 9,
  LQP_INSANE = 10,
  LQP_ABR = 11,
  LQP_CBR = 12,
  LQP_MEDIUM = 13,
  LQP_FAST_MEDIUM = 14,
};

// nVbrMethod, used with bEnableVBR.
enum : std::int32_t {
  VBR_METHOD_NONE = -1,
  VBR_METHOD_DEFAULT = 0,
  VBR_METHOD_OLD = 1,
  VBR_METHOD_NEW = 2,
  VBR_METHOD_MTRH = 3,
  VBR_METHOD_ABR = 4,
};

#pragma pack(push, 1)

// The LAME form of the configuration, right after dwConfig.
struct BE_CONFIG_LHV1 {
  std::uint32_t dwStructVersion;
  std::uint32_t dwStructSize;
  std::uint32_t dwSampleRate;    // input rate, Hz
  std::uint32_t dwReSampleRate;  // output rate, Hz; 0 lets LAME choose
  std::int32_t nMode;
  std::uint32_t dwBitrate;     // kbit/s: the CBR rate and the VBR minimum
  std::uint32_t dwMaxBitrate;  // kbit/s: the VBR maximum; 0 leaves LAME's
  std::int32_t nPreset;
  std::uint32_t dwMpegVersion;
  std::uint32_t dwPsyModel;
  std::uint32_t dwEmphasis;
  std::uint32_t bPrivate;
  std::uint32_t bCRC;
  std::uint32_t bCopyright;
  std::uint32_t bOriginal;
  std::uint32_t bWriteVBRHeader;  // Xing/LAME header frame, see beInfoTagFrame
  std::uint32_t bEnableVBR;
  std::int32_t nVBRQuality;
  std::uint32_t dwVbrAbr_bps;  // ABR mean, bit/s; 0 = none
  std::int32_t nVbrMethod;
  std::uint32_t bNoRes;  // no bit reservoir
  std::uint32_t bStrictIso;
  std::uint16_t nQuality;
  std::uint8_t btReserved[237];
};

struct BE_CONFIG {
  std::uint32_t dwConfig;
  BE_CONFIG_LHV1 LHV1;
};

struct BE_VERSION {
  std::uint8_t byDLLMajorVersion;  // version of this interface
  std::uint8_t byDLLMinorVersion;
  std::uint8_t byMajorVersion;  // version of the encoder engine
  std::uint8_t byMinorVersion;
  std::uint8_t byDay;  // release date of the interface build
  std::uint8_t byMonth;
  std::uint16_t wYear;
  char zHomepage[129];  // zero-terminated when shorter than the field
  std::uint8_t byAlphaLevel;
  std::uint8_t byBetaLevel;
  std::uint8_t byMMXEnabled;
  std::uint8_t btReserved[125];
};

#pragma pack(pop)

static_assert(sizeof(BE_CONFIG) == 331);
static_assert(offsetof(BE_CONFIG, LHV1.dwSampleRate) == 12);
static_assert(offsetof(BE_CONFIG, LHV1.nPreset) == 32);
static_assert(offsetof(BE_CONFIG, LHV1.bNoRes) == 84);
static_assert(offsetof(BE_CONFIG, LHV1.nQuality) == 92);
static_assert(offsetof(BE_CONFIG, LHV1.btReserved) == 94);
static_assert(sizeof(BE_VERSION) == 265);
static_assert(offsetof(BE_VERSION, wYear) == 6);
static_assert(offsetof(BE_VERSION, zHomepage) == 8);
static_assert(offsetof(BE_VERSION, byAlphaLevel) == 137);
static_assert(offsetof(BE_VERSION, btReserved) == 140);

// Opens a stream for the record. Fills the chunk size (16-bit samples of both channels that
// one beEncodeChunk takes: 2 x 1152 for MPEG-1 output, 2 x 576 for MPEG-2 and 2.5), the output
// buffer size (bytes the caller provides to every call that returns MP3 data: 1.25 x samples
// per channel + 7200) and the handle.
//
// Presets: codes below 6 take the record's mode, bit rate and VBR fields (with bEnableVBR 0,
// CBR at dwBitrate) and then -1 and 0 change nothing, 1 sets quality 9, 2 quality 2, 3 mono
// output at 56 kbit/s ABR, 4 LAME's R3MIX, 5 quality 0. From 6 on the LAME preset decides:
// 6 STANDARD, 7 STANDARD_FAST, 8 EXTREME, 9 EXTREME_FAST, 10 INSANE, 11 ABR at dwVbrAbr_bps
// (at dwBitrate kbit/s when that is 0), 12 CBR at dwBitrate with LAME's tuning for that rate,
// 13 MEDIUM, 14 MEDIUM_FAST. For every code: the VBR minimum is dwBitrate (the maximum
// dwMaxBitrate when set), bNoRes switches the bit reservoir off, and bPrivate, bCRC,
// bCopyright, bOriginal, dwEmphasis and bStrictIso set the frame header flags.
BE_ERR beInitStream(const BE_CONFIG* config, std::uint32_t* samplesPerChunk, std::uint32_t* outputBufferSize,
                    HBE_STREAM* stream);

// Encodes sampleCount interleaved 16-bit samples (an even count) into output, which holds the
// output buffer size; *outputBytes receives the number of MP3 bytes produced.
BE_ERR beEncodeChunk(HBE_STREAM stream, std::uint32_t sampleCount, const std::int16_t* samples, std::uint8_t* output,
                     std::uint32_t* outputBytes);

// Flushes what the encoder still holds into output and sets *outputBytes.
BE_ERR beDeinitStream(HBE_STREAM stream, std::uint8_t* output, std::uint32_t* outputBytes);

// After beDeinitStream: the final Xing/LAME header frame, which belongs over the first frame
// the stream produced, so that players see the true length and the encoder delay. Sets
// *outputBytes to 0 when the record had bWriteVBRHeader 0.
BE_ERR beInfoTagFrame(HBE_STREAM stream, std::uint8_t* output, std::uint32_t* outputBytes);

// Releases the stream; its handle is never valid again.
BE_ERR beCloseStream(HBE_STREAM stream);

// Fills the version record.
void beVersion(BE_VERSION* version);
