#pragma once
// The length of a damaged file, where its packets' timestamps and durations cannot be trusted:
// what its decoder makes of every packet, decoded once from the first to the last.

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>

namespace media {

// Output frames (at outputRate) from the first frame the listener hears to the end: every sample
// the decoder gives, counted at its own rate so that no rounding adds up, and silence for each
// packet it refuses from there on, lasting the packet's duration but never more than one packet of
// the codec holds, whatever the damaged container says. Packets the decoder takes before its first
// frame without complaint prime it (WMA, Vorbis) and add nothing; packets it refuses there stand
// for audio the listener misses at the start. Reads from the current position to the end of the
// file.
std::int64_t decodedLength(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder, int outputRate);

}  // namespace media
