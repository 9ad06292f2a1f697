#pragma once
// The exact length of an MP3 file from the header encoders write into its first frame: the
// Xing (VBR) or Info (CBR) header counts the frames, and a LAME-style tag behind it gives the
// samples the encoder added in front (delay) and behind (padding). A bit-rate estimate from the
// file size is never exact, so without such a header there is no answer here.

#include <cstdint>
#include <optional>
#include <span>

namespace media {

struct Mp3Length {
  std::int64_t samples = 0;  // per channel, what a gapless decoder outputs
  int sampleRate = 0;
};

// start holds the first bytes of the file (an ID3v2 tag in front of the first frame is skipped;
// the frame must lie within these bytes).
std::optional<Mp3Length> mp3LengthFromHeader(std::span<const std::uint8_t> start);

}  // namespace media
