#include "platform/media/opus_packet.h"

#include <array>

namespace media {

std::int64_t opusPacketSamples(const AVPacket& packet) {
  if (packet.size < 1) return 0;
  const int toc = packet.data[0];
  const int config = toc >> 3;
  // The frame length each configuration codes, in samples at 48 kHz: SILK (0-11) 10, 20, 40 or 60
  // ms; hybrid (12-15) 10 or 20 ms; CELT (16-31) 2.5, 5, 10 or 20 ms.
  constexpr std::array<int, 4> kSilk{480, 960, 1920, 2880};
  constexpr std::array<int, 2> kHybrid{480, 960};
  constexpr std::array<int, 4> kCelt{120, 240, 480, 960};
  const int frameSamples = config < 12 ? kSilk[config % 4] : config < 16 ? kHybrid[config % 2] : kCelt[config % 4];
  // One frame, two, or a count in the next byte.
  const int code = toc & 3;
  if (code == 3 && packet.size < 2) return 0;
  const int frames = code == 0 ? 1 : code < 3 ? 2 : packet.data[1] & 0x3F;
  return std::int64_t{frameSamples} * frames;
}

}  // namespace media
