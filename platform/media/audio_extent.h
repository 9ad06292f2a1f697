#pragma once
// Where a file's audio ends, measured once when the file opens: what its packets decode to, not
// what a header claims.

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/media/packet_places.h"

#include <cstdint>

namespace media {

// How far frames may stand from where the frames before them end and still be taken at their
// timestamps, in seconds: decoders start a packet late, joined files change rate, containers round
// to milliseconds. A farther timestamp is damaged and the audio follows on from where it was.
inline constexpr int kTimestampTrustSeconds = 1;

struct AudioExtent {
  // The stream time at which the audio of the stream's last decoded frame ends.
  std::int64_t end = 0;
  // Whether end can be trusted: the packets follow on from one another, each stamped and with a
  // duration, the decoder agrees with the first and the last of them, and no length the container
  // states reaches farther. A damaged file fools the walk (timestamps that jump back or ahead,
  // packets missing or repeated), and only a decode of every packet tells its length.
  bool trusted = false;
  // Where each packet stands, for seeks.
  PacketPlaces places;
};

// Reads every packet of the file, leaving the reading position at the end; decodes only the first
// and the last few packets, since their decoder tells where the audio starts and how much the end
// packet really holds (containers under-count Vorbis, Opus and WMA packets, and the encoder's
// padding is marked in the packets, not in their durations). Where the stream's clock cannot stamp
// every sample (AC-3 in 1/90000 s), the packets are counted in samples: each stamp rounds down, and
// the rounding would add up to seconds over an hour.
AudioExtent measureAudio(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder);

}  // namespace media
