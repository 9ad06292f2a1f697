#pragma once
// Where a file's audio ends, measured once when the file opens: what its packets decode to, not
// what a header claims.

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>

namespace media {

// How far frames may stand from where the frames before them end and still be taken at their
// timestamps, in seconds: decoders start a packet late, joined files change rate, containers round
// to milliseconds. A farther timestamp is damaged and the audio follows on from where it was.
inline constexpr int kTimestampTrustSeconds = 1;

// The stream time at which the audio of the stream's last decoded frame ends. Reads every packet of
// the file, leaving the reading position at the end; decodes only the last few packets, since their
// decoder tells how much the end packet really holds (containers under-count Vorbis, Opus and WMA
// packets, and the encoder's padding is marked in the packets, not in their durations). Where the
// last packets do not decode, their timestamps and durations count.
std::int64_t audioEndTime(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder);

}  // namespace media
