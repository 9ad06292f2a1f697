#include "platform/media/decoded_length.h"

#include "platform/media/ffmpeg_handles.h"
#include "platform/media/playable_rates.h"
#include "platform/media/saturating.h"

#include <algorithm>
#include <map>
#include <vector>

namespace media {
namespace {

// A packet the decoder makes nothing of: how long its container says it lasts, and how much a
// packet of its codec and size holds (nothing where the codec's frames vary), in output frames.
struct RefusedPacket {
  std::int64_t duration = 0;
  std::int64_t holds = 0;
};

class DecodedAudio {
 public:
  DecodedAudio(const AVStream& stream, int outputRate) : stream_(stream), outputRate_(outputRate) {}

  // A decoded frame: its samples count at its own rate. A frame at a rate no player takes is
  // refused with its packet.
  bool take(const AVFrame& frame) {
    if (!isPlayableRate(frame.sample_rate)) return false;
    samplesByRate_[frame.sample_rate] = saturatingAdd(samplesByRate_[frame.sample_rate], frame.nb_samples);
    largestFrame_ = std::max(largestFrame_, toOutputFrames(frame.nb_samples, frame.sample_rate));
    heard_ = true;
    return true;
  }

  // A packet that gave no frame. Before the first frame, one the decoder took without complaint
  // primes it; one it refused stands for audio the listener misses.
  void missing(const AVPacket& packet, bool refused) {
    if (!heard_ && !refused) return;
    const std::int64_t duration = av_rescale_q(packet.duration, stream_.time_base, AVRational{1, outputRate_});
    const int samples = av_get_audio_frame_duration2(stream_.codecpar, packet.size);
    refused_.push_back({std::max<std::int64_t>(duration, 0), toOutputFrames(samples, stream_.codecpar->sample_rate)});
  }

  std::int64_t length() const {
    std::int64_t frames = 0;
    for (const auto& [rate, samples] : samplesByRate_) frames = saturatingAdd(frames, toOutputFrames(samples, rate));
    for (const RefusedPacket& packet : refused_) {
      const std::int64_t holds = std::max(packet.holds, largestFrame_);
      frames = saturatingAdd(frames, packet.duration > 0 ? std::min(packet.duration, holds) : holds);
    }
    return frames;
  }

 private:
  std::int64_t toOutputFrames(std::int64_t samples, int rate) const {
    return rate > 0 ? std::max<std::int64_t>(av_rescale(samples, outputRate_, rate), 0) : 0;
  }

  const AVStream& stream_;
  int outputRate_;
  std::map<int, std::int64_t> samplesByRate_;
  std::int64_t largestFrame_ = 0;
  std::vector<RefusedPacket> refused_;
  bool heard_ = false;
};

}  // namespace

std::int64_t decodedLength(AVFormatContext& format, const AVStream& stream, const AVCodec& decoder, int outputRate) {
  const CodecHandle codec = openDecoder(stream, decoder);
  const FrameHandle frame(av_frame_alloc());
  const PacketHandle packet(av_packet_alloc());
  if (!codec || !frame || !packet) return 0;
  DecodedAudio audio(stream, outputRate);
  struct Taken {
    int frames = 0;
    bool refused = false;
  };
  const auto takeFrames = [&] {
    Taken taken;
    int received = 0;
    while ((received = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
      if (audio.take(*frame)) ++taken.frames;
      av_frame_unref(frame.get());
    }
    taken.refused = received != AVERROR(EAGAIN) && received != AVERROR_EOF;
    return taken;
  };
  while (av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index == stream.index) {
      const bool sent = avcodec_send_packet(codec.get(), packet.get()) >= 0;
      const Taken taken = takeFrames();
      if (taken.frames == 0) audio.missing(*packet, !sent || taken.refused);
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(codec.get(), nullptr);
  takeFrames();
  return audio.length();
}

}  // namespace media
