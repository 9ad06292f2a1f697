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

// What a decoder started on a run of the file's packets makes of them, in stream time.
struct DecodedRun {
  // Where its audio ends, in the packets' own time; nothing when it gives none with a timestamp.
  std::optional<std::int64_t> end;
  // Where its first frame stands, and where the packets it had been given by then end: a decoder
  // that needs a packet or two before it gives audio (WMA, Vorbis) stamps its first frame with the
  // time of the packet that completed it.
  std::optional<std::int64_t> firstFrame;
  std::int64_t sentBeforeFirstFrame = 0;
  // Whether it refused a packet: honest packets decode wherever the decoder starts.
  bool refused = false;
};

DecodedRun decodeRun(const AVStream& stream, const AVCodec& decoder, const std::deque<PacketHandle>& packets,
                     std::int64_t trust) {
  DecodedRun run;
  const CodecHandle codec = openDecoder(stream, decoder);
  const FrameHandle frame(av_frame_alloc());
  if (!codec || !frame) return run;
  Timeline frames(trust);
  // Whether the decoder gave its frames without complaint.
  const auto takeFrames = [&] {
    int received = 0;
    while ((received = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
      if (frame->sample_rate > 0) {
        if (!frames.end()) run.firstFrame = frame->pts;
        if (frame->pts != AV_NOPTS_VALUE || frames.end()) {
          frames.place(frame->pts,
                       av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, stream.time_base));
        }
      }
      av_frame_unref(frame.get());
    }
    return received == AVERROR(EAGAIN) || received == AVERROR_EOF;
  };
  for (const PacketHandle& packet : packets) {
    const bool heard = frames.end().has_value();
    const bool taken = avcodec_send_packet(codec.get(), packet.get()) >= 0 && takeFrames();
    run.refused = run.refused || !taken;
    if (!heard) run.sentBeforeFirstFrame = saturatingAdd(packet->pts, packet->duration);
  }
  avcodec_send_packet(codec.get(), nullptr);
  run.refused = !takeFrames() || run.refused;
  run.end = frames.end();
  return run;
}

// Whether the packets follow on from one another as an honest file's do: each one stamped, with a
// duration, and standing where the one before it ends, to within the clock's rounding (a tick: a
// millisecond where the container stamps in milliseconds). A packet may stand a little ahead, less
// than the longest packet before it: an Ogg reader under-counts a Vorbis packet whose window
// changes size. A packet missing or repeated, or a timestamp out of place, breaks the run.
class FollowOn {
 public:
  void check(const AVPacket& packet) {
    const bool stamped = packet.pts != AV_NOPTS_VALUE && packet.duration > 0;
    if (stamped && next_) {
      const std::int64_t ahead = saturatingAdd(packet.pts, -*next_);
      follows_ = follows_ && ahead >= -1 && (ahead <= 1 || ahead < longest_);
    }
    follows_ = follows_ && stamped;
    if (stamped) {
      next_ = saturatingAdd(packet.pts, packet.duration);
      longest_ = std::max(longest_, packet.duration);
    }
  }
  bool holds() const { return follows_; }

 private:
  std::optional<std::int64_t> next_;
  std::int64_t longest_ = 0;
  bool follows_ = true;
};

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
  FollowOn followOn;
  std::deque<PacketHandle> head;
  std::deque<PacketHandle> tail;
  std::int64_t lastStart = 0;
  PacketHandle packet(av_packet_alloc());
  while (packet && av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index != stream.index) {
      av_packet_unref(packet.get());
      continue;
    }
    const std::int64_t timestamp = durations.counted() && packets.end() ? AV_NOPTS_VALUE : packet->pts;
    lastStart = packets.place(timestamp, durations.of(*packet));
    extent.places.add(*packet, lastStart);
    followOn.check(*packet);
    if (head.size() < kTailPackets) head.emplace_back(av_packet_clone(packet.get()));
    tail.push_back(std::move(packet));
    if (tail.size() > kTailPackets) {
      packet = std::move(tail.front());
      tail.pop_front();
      av_packet_unref(packet.get());
    } else {
      packet.reset(av_packet_alloc());
    }
  }
  const std::int64_t walked = packets.end().value_or(0);
  extent.end = walked;
  const bool copied = std::ranges::none_of(head, [](const PacketHandle& each) { return !each; });
  if (head.empty() || !copied || !followOn.holds()) return extent;
  // The decoder's frames carry the last packets' own timestamps; how far its audio reaches past the
  // last packet's timestamp is how far the audio reaches past where that packet stands.
  const DecodedRun last = decodeRun(stream, decoder, tail, trust);
  const std::int64_t lastTimestamp = tail.back()->pts;
  const bool endAgrees = last.end && *last.end > lastTimestamp && !last.refused;
  if (endAgrees) extent.end = saturatingAdd(lastStart, saturatingAdd(*last.end, -lastTimestamp));
  // The first frame comes from the first packets, where they stand.
  const DecodedRun start = decodeRun(stream, decoder, head, trust);
  const std::int64_t firstTimestamp = head.front()->pts;
  const bool startAgrees = start.firstFrame && *start.firstFrame != AV_NOPTS_VALUE && !start.refused &&
                           *start.firstFrame >= firstTimestamp - 1 &&
                           *start.firstFrame <= saturatingAdd(start.sentBeforeFirstFrame, 1);
  // A length the container states reaches no farther than the packets (but for an estimate): the
  // padding their decoder drops at the end may be inside it.
  const bool statedWithin = stream.duration == AV_NOPTS_VALUE ||
                            format.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE ||
                            saturatingAdd(firstTimestamp, stream.duration) <= saturatingAdd(walked, 1);
  extent.trusted = endAgrees && startAgrees && statedWithin;
  return extent;
}

}  // namespace media
