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
    std::int64_t start = timestamp == AV_NOPTS_VALUE ? next_ : timestamp;
    if (placed_) {
      const bool trusted = timestamp != AV_NOPTS_VALUE && timestamp >= saturatingAdd(next_, -trust_) &&
                           timestamp <= saturatingAdd(next_, trust_);
      if (!trusted) start = next_;
    }
    next_ = saturatingAdd(start, std::max<std::int64_t>(duration, 0));
    end_ = placed_ ? std::max(end_, next_) : next_;
    placed_ = true;
    return start;
  }

  // Where the pieces end; nothing when none was placed.
  std::optional<std::int64_t> end() const { return placed_ ? std::optional(end_) : std::nullopt; }

 private:
  std::int64_t trust_;
  bool placed_ = false;
  std::int64_t next_ = 0;  // where the next piece starts when its timestamp is not trusted
  std::int64_t end_ = 0;
};

// What a decoder started on the last packets makes of them, in stream time.
struct TailAudio {
  // Where its audio ends, in the packets' own time; nothing when it gives none with a timestamp.
  std::optional<std::int64_t> end;
  // How much audio it gives from the moment it is handed the last packet: what a last packet
  // without a timestamp holds.
  std::int64_t afterLastPacket = 0;
};

TailAudio decodeTail(const AVStream& stream, const AVCodec& decoder, const std::deque<PacketHandle>& packets,
                     std::int64_t trust) {
  TailAudio audio;
  const CodecHandle codec = openDecoder(stream, decoder);
  const FrameHandle frame(av_frame_alloc());
  if (!codec || !frame) return audio;
  Timeline frames(trust);
  // The duration of the frames the decoder has ready.
  const auto takeFrames = [&] {
    std::int64_t taken = 0;
    while (avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
      if (frame->sample_rate > 0) {
        const std::int64_t duration =
            av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, stream.time_base);
        if (frame->pts != AV_NOPTS_VALUE || frames.end()) frames.place(frame->pts, duration);
        taken = saturatingAdd(taken, duration);
      }
      av_frame_unref(frame.get());
    }
    return taken;
  };
  for (const PacketHandle& packet : packets) {
    avcodec_send_packet(codec.get(), packet.get());
    audio.afterLastPacket = takeFrames();
  }
  avcodec_send_packet(codec.get(), nullptr);
  audio.afterLastPacket = saturatingAdd(audio.afterLastPacket, takeFrames());
  audio.end = frames.end();
  return audio;
}

// The packets' durations counted in samples where the stream's clock ticks finer than a sample but
// not in whole ticks per sample: each duration is the packet's samples rounded to ticks (AC-3 in
// 1/90000 s), and the rounding adds up.
class PacketDurations {
 public:
  explicit PacketDurations(const AVStream& stream)
      : timeBase_(stream.time_base),
        sampleTime_{1, stream.codecpar->sample_rate},
        counted_(sampleTime_.den > 0 && av_cmp_q(timeBase_, sampleTime_) < 0 &&
                 timeBase_.den % (std::int64_t{sampleTime_.den} * timeBase_.num) != 0) {}

  // Whether the timestamps are to be left aside: they are the rounded durations summed.
  bool counted() const { return counted_; }

  // The packet's duration in stream time; counted durations round so that their sum never drifts.
  std::int64_t of(const AVPacket& packet) {
    if (!counted_ || packet.duration <= 0) return packet.duration;
    const std::int64_t before = av_rescale_q(samples_, sampleTime_, timeBase_);
    samples_ = saturatingAdd(
        samples_, av_rescale_q_rnd(packet.duration, timeBase_, sampleTime_, AV_ROUND_NEAR_INF));
    return av_rescale_q(samples_, sampleTime_, timeBase_) - before;
  }

 private:
  AVRational timeBase_;
  AVRational sampleTime_;
  bool counted_;
  std::int64_t samples_ = 0;
};

}  // namespace

AudioExtent measureAudio(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder) {
  const std::int64_t trust = av_rescale_q(kTimestampTrustSeconds, AVRational{1, 1}, stream.time_base);
  AudioExtent extent;
  extent.places = PacketPlaces(stream.codecpar->codec_id);
  Timeline packets(trust);
  PacketDurations durations(stream);
  std::deque<PacketHandle> tail;
  std::int64_t lastStart = 0;
  PacketHandle packet(av_packet_alloc());
  while (packet && av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index != stream.index) {
      av_packet_unref(packet.get());
      continue;
    }
    const bool first = !packets.end();
    if (first) extent.firstPacketPosition = packet->pos;
    const std::int64_t timestamp = durations.counted() && !first ? AV_NOPTS_VALUE : packet->pts;
    lastStart = packets.place(timestamp, durations.of(*packet));
    extent.places.add(*packet, lastStart);
    tail.push_back(std::move(packet));
    if (tail.size() > kTailPackets) {
      packet = std::move(tail.front());
      tail.pop_front();
      av_packet_unref(packet.get());
    } else {
      packet.reset(av_packet_alloc());
    }
  }
  extent.end = packets.end().value_or(0);
  if (tail.empty()) return extent;
  const TailAudio decoded = decodeTail(stream, decoder, tail, trust);
  const std::int64_t lastTimestamp = tail.back()->pts;
  if (lastTimestamp == AV_NOPTS_VALUE) {
    if (decoded.afterLastPacket > 0) extent.end = saturatingAdd(lastStart, decoded.afterLastPacket);
    return extent;
  }
  // The decoder's frames carry the last packets' own timestamps; how far its audio reaches past the
  // last packet's timestamp is how far the audio reaches past where that packet stands. Where the
  // last packets are damaged, the walk's end stands.
  if (decoded.end && *decoded.end > lastTimestamp) {
    extent.end = saturatingAdd(lastStart, saturatingAdd(*decoded.end, -lastTimestamp));
  }
  return extent;
}

}  // namespace media
