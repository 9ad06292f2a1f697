#include "platform/media/audio_extent.h"

#include "platform/media/ffmpeg_handles.h"
#include "platform/media/saturating.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace media {
namespace {

// Enough for every decoder's delay (WMA gives a packet's audio two packets later) and no more: a
// few hundred milliseconds of decoding, whatever the file's length.
constexpr std::size_t kTailPackets = 16;

// Pieces of audio in file order, each taken at its timestamp where that follows on from the pieces
// before it, else right behind them.
class Timeline {
 public:
  explicit Timeline(std::int64_t trust) : trust_(trust) {}

  // Places a piece of the given duration; returns where it starts.
  std::int64_t place(std::int64_t timestamp, std::int64_t duration) {
    std::int64_t start = timestamp;
    if (next_) {
      const bool trusted = timestamp != AV_NOPTS_VALUE && timestamp >= saturatingAdd(*next_, -trust_) &&
                           timestamp <= saturatingAdd(*next_, trust_);
      if (!trusted) start = *next_;
    } else if (timestamp == AV_NOPTS_VALUE) {
      start = 0;
    }
    next_ = saturatingAdd(start, std::max<std::int64_t>(duration, 0));
    end_ = end_ ? std::max(*end_, *next_) : *next_;
    return start;
  }

  std::optional<std::int64_t> end() const { return end_; }

 private:
  std::int64_t trust_;
  std::optional<std::int64_t> next_;
  std::optional<std::int64_t> end_;
};

// Where the audio the packets decode to ends, in the packets' own time; nothing when the decoder
// gives none.
std::optional<std::int64_t> decodedEnd(const AVStream& stream, const AVCodec& decoder,
                                       const std::deque<PacketHandle>& packets, std::int64_t trust) {
  const CodecHandle codec = openDecoder(stream, decoder);
  const FrameHandle frame(av_frame_alloc());
  if (!codec || !frame) return std::nullopt;
  Timeline frames(trust);
  const auto takeFrames = [&] {
    while (avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
      if (frame->sample_rate > 0) {
        frames.place(frame->pts, av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, stream.time_base));
      }
      av_frame_unref(frame.get());
    }
  };
  for (const PacketHandle& packet : packets) {
    avcodec_send_packet(codec.get(), packet.get());
    takeFrames();
  }
  avcodec_send_packet(codec.get(), nullptr);
  takeFrames();
  return frames.end();
}

}  // namespace

std::int64_t audioEndTime(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder) {
  const std::int64_t trust = av_rescale_q(kTimestampTrustSeconds, AVRational{1, 1}, stream.time_base);
  Timeline packets(trust);
  std::deque<PacketHandle> tail;
  std::int64_t lastStart = 0;
  PacketHandle packet(av_packet_alloc());
  while (packet && av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index != stream.index) {
      av_packet_unref(packet.get());
      continue;
    }
    lastStart = packets.place(packet->pts, packet->duration);
    tail.push_back(std::move(packet));
    if (tail.size() > kTailPackets) {
      packet = std::move(tail.front());
      tail.pop_front();
      av_packet_unref(packet.get());
    } else {
      packet.reset(av_packet_alloc());
    }
  }
  const std::int64_t scannedEnd = packets.end().value_or(0);
  if (tail.empty() || tail.back()->pts == AV_NOPTS_VALUE) return scannedEnd;
  // The decoder's frames carry the last packets' own timestamps; how far its audio reaches past the
  // last packet's timestamp is how far the audio reaches past where that packet stands.
  const std::int64_t lastTimestamp = tail.back()->pts;
  const std::optional<std::int64_t> decoded = decodedEnd(stream, decoder, tail, trust);
  if (!decoded || *decoded <= lastTimestamp) return scannedEnd;  // the last packets are damaged
  return saturatingAdd(lastStart, saturatingAdd(*decoded, -lastTimestamp));
}

}  // namespace media
