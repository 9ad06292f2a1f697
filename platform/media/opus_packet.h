#pragma once
// How much audio an Opus packet holds, read from its first bytes as the decoder reads them: exact
// where the container's clock (Matroska's milliseconds) is not.

extern "C" {
#include <libavcodec/packet.h>
}

#include <cstdint>

namespace media {

inline constexpr int kOpusRate = 48000;

// The packet's samples at 48 kHz; 0 for a packet too short to say.
std::int64_t opusPacketSamples(const AVPacket& packet);

}  // namespace media
