#pragma once
// Effect types and parameter records of the effects calls (BASS_ChannelSetFX,
// BASS_FXSetParameters, BASS_FXGetParameters). Callers pass these records by address, so their
// layout is part of the interface: plain 4-byte fields, in this order, without padding.

#include "platform/audio/bass.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Effect types for BASS_ChannelSetFX.
constexpr DWORD BASS_FX_BFX_PEAKEQ = 0x10004;
constexpr DWORD BASS_FX_BFX_COMPRESSOR2 = 0x10011;

// lChannel flags: bit n selects the stream's channel n (bit 0 the left of a stereo stream).
constexpr std::int32_t BASS_BFX_CHANALL = -1;

// One band of the peaking equaliser; a record names its band by lBand.
struct BASS_BFX_PEAKEQ {
  std::int32_t lBand;     // band number, 0 or more
  float fBandwidth;       // width in octaves between the half-gain points; 0: use fQ
  float fQ;               // width as a quality factor, used when fBandwidth is 0
  float fCenter;          // centre frequency in Hz
  float fGain;            // gain at the centre in dB
  std::int32_t lChannel;  // channels the band acts on
};

struct BASS_BFX_COMPRESSOR2 {
  float fGain;            // output gain in dB
  float fThreshold;       // level in dB (0 = full scale) above which the signal is compressed
  float fRatio;           // input dB above the threshold per output dB above it, 1 or more
  float fAttack;          // ms for the gain reduction to follow a louder signal
  float fRelease;         // ms for the gain reduction to let go of a quieter signal
  std::int32_t lChannel;  // channels the compressor acts on, all driven by the loudest
};

static_assert(std::is_standard_layout_v<BASS_BFX_PEAKEQ> && std::is_trivially_copyable_v<BASS_BFX_PEAKEQ>);
static_assert(sizeof(BASS_BFX_PEAKEQ) == 24 && offsetof(BASS_BFX_PEAKEQ, lChannel) == 20);
static_assert(std::is_standard_layout_v<BASS_BFX_COMPRESSOR2> &&
              std::is_trivially_copyable_v<BASS_BFX_COMPRESSOR2>);
static_assert(sizeof(BASS_BFX_COMPRESSOR2) == 24 && offsetof(BASS_BFX_COMPRESSOR2, lChannel) == 20);
