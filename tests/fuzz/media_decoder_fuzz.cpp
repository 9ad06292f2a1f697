// libFuzzer target for the players' decoder: any file opens or is refused; an opened file reports
// the length FFmpeg's own decoder yields from its packets, whatever a header claims, and decodes
// from its start to its end in exactly that length, and from the middle and from the end without
// ever delivering past it.

#include "platform/media/audio_file_decoder.h"
#include "platform/media/ffmpeg_handles.h"
#include "tests/fuzz/fuzz_check.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Rounding the reference allows: containers that stamp in milliseconds, and the resampler.
constexpr std::int64_t kSlackFrames = 2 * media::kOutputRate / 1000 + 2;

// A damaged file's timestamps can be anything: they are kept within some thousand years, so that
// no sum of them overflows.
std::int64_t toOutputFrames(std::int64_t duration, AVRational timeBase) {
  constexpr std::int64_t kFarthest = std::int64_t{1} << 40;
  return std::clamp(av_rescale_q(duration, timeBase, AVRational{1, media::kOutputRate}), -kFarthest, kFarthest);
}

// Everything FFmpeg's decoder makes of the stream a player picks, decoded packet by packet from the
// first to the last, in output frames.
struct DecodedAudio {
  std::int64_t frames = 0;
  // The durations of the packets the decoder refuses: the player may stand silence in their place.
  std::int64_t refused = 0;
  // Where the decoder refuses packets before its first frame, the time from the first packet to
  // that frame: the player may stand silence there.
  std::int64_t leadIn = 0;
  // Forward jumps of a frame's timestamp past the end of the frame before it, up to a second each:
  // silence the player may stand there.
  std::int64_t gaps = 0;
  // How far the packets reach, each placed at its timestamp unless that stands more than a second
  // from where the packets before it end: where the decoder and the demuxer read a damaged file
  // differently, the player may go by the packets.
  std::int64_t packetsReach = 0;
  // Every stamped frame starts where the one before it ends: the timestamps count the samples.
  bool timestampsFollowOn = true;
  // A length the container states.
  std::optional<std::int64_t> statedFrames;
};

std::optional<DecodedAudio> decodeWithFfmpeg(const QString& path) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return std::nullopt;
  const media::FormatHandle format(opened);
  const AVCodec* decoder = nullptr;
  if (avformat_find_stream_info(opened, nullptr) < 0) return std::nullopt;
  const int index = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (index < 0 || decoder == nullptr) return std::nullopt;
  const AVStream& stream = *opened->streams[index];
  const media::CodecHandle codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return std::nullopt;
  codec->pkt_timebase = stream.time_base;
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return std::nullopt;

  DecodedAudio audio;
  if (stream.duration != AV_NOPTS_VALUE) audio.statedFrames = toOutputFrames(stream.duration, stream.time_base);
  std::map<int, std::int64_t> samplesByRate;  // counted at each rate, so that no rounding adds up
  std::optional<std::int64_t> lastEnd;        // output frames, in the frames' own time
  std::optional<std::int64_t> firstPacketTime;
  std::optional<std::int64_t> packetsStart;  // output frames
  std::int64_t nextPacket = 0;
  bool refusedBeforeFirstFrame = false;
  const media::FrameHandle frame(av_frame_alloc());
  // The frames the decoder has ready; false when it reports the packet it was given as damaged.
  const auto takeFrames = [&] {
    int received = 0;
    while ((received = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
      if (frame->sample_rate > 0) {
        samplesByRate[frame->sample_rate] += frame->nb_samples;
        const std::int64_t frames = av_rescale(frame->nb_samples, media::kOutputRate, frame->sample_rate);
        if (frame->pts != AV_NOPTS_VALUE) {
          const std::int64_t start = toOutputFrames(frame->pts, stream.time_base);
          if (!lastEnd && refusedBeforeFirstFrame && firstPacketTime) {
            audio.leadIn = std::max<std::int64_t>(start - *firstPacketTime, 0);
          }
          if (lastEnd) {
            const std::int64_t jump = start - *lastEnd;
            if (std::llabs(jump) > kSlackFrames) audio.timestampsFollowOn = false;
            if (jump > 0 && jump <= media::kOutputRate) audio.gaps += jump;
          }
          lastEnd = start + frames;
        } else if (lastEnd) {
          *lastEnd += frames;
        }
      }
      av_frame_unref(frame.get());
    }
    return received == AVERROR(EAGAIN) || received == AVERROR_EOF;
  };
  const media::PacketHandle packet(av_packet_alloc());
  while (av_read_frame(opened, packet.get()) >= 0) {
    if (packet->stream_index == index) {
      if (!firstPacketTime && packet->pts != AV_NOPTS_VALUE) {
        firstPacketTime = toOutputFrames(packet->pts, stream.time_base);
      }
      const std::int64_t duration = std::max<std::int64_t>(toOutputFrames(packet->duration, stream.time_base), 0);
      const std::int64_t stamp =
          packet->pts == AV_NOPTS_VALUE ? nextPacket : toOutputFrames(packet->pts, stream.time_base);
      if (!packetsStart) packetsStart = nextPacket = stamp;
      const bool followsOn = std::llabs(stamp - nextPacket) <= media::kOutputRate;
      nextPacket = (followsOn ? stamp : nextPacket) + duration;
      audio.packetsReach = std::max(audio.packetsReach, nextPacket - *packetsStart);
      const bool taken = avcodec_send_packet(codec.get(), packet.get()) >= 0;
      if (!takeFrames() || !taken) {
        audio.refused += toOutputFrames(packet->duration, stream.time_base);
        if (!lastEnd) refusedBeforeFirstFrame = true;
      }
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(codec.get(), nullptr);
  takeFrames();
  for (const auto& [rate, samples] : samplesByRate) audio.frames += av_rescale(samples, media::kOutputRate, rate);
  return audio;
}

// Decodes from the current place to the end; the frames delivered.
std::int64_t framesToTheEnd(media::AudioFileDecoder& decoder, std::int64_t allowed) {
  std::vector<float> block;
  std::int64_t frames = 0;
  while (decoder.decodeNext(block)) {
    fuzz::require(block.size() % 2 == 0, "blocks hold whole stereo frames");
    frames += static_cast<std::int64_t>(block.size() / 2);
    fuzz::require(frames <= allowed, "the decoder delivers no more than the length it reports");
    block.clear();
  }
  return frames;
}

void requireTheDecodedLength(std::int64_t length, const DecodedAudio& reference) {
  const std::int64_t decodedBound = reference.frames + reference.refused + reference.leadIn + reference.gaps;
  fuzz::require(length <= std::max(decodedBound, reference.packetsReach) + kSlackFrames,
                "the length is no more than FFmpeg's decoder yields, with silence for what it refuses, or than the "
                "packets reach");
  // A file whose samples and timestamps agree, and whose container claims no shorter length (an
  // encoder's padding it marks), lasts every frame its packets decode to.
  const bool honest = reference.timestampsFollowOn && reference.refused == 0 &&
                      (!reference.statedFrames || *reference.statedFrames >= reference.frames - kSlackFrames);
  if (honest) fuzz::require(length >= reference.frames - kSlackFrames, "an honest file keeps every decoded frame");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::scratchFile("audio.mp3", fuzz::bytesOf(data, size));
  const std::unique_ptr<media::AudioFileDecoder> decoder = media::AudioFileDecoder::open(path);
  if (!decoder) return 0;
  const std::int64_t length = decoder->lengthFrames();
  fuzz::require(length >= 0, "the length is not negative");
  const std::optional<DecodedAudio> reference = decodeWithFfmpeg(path);
  fuzz::require(reference.has_value(), "FFmpeg decodes what the decoder opens");
  requireTheDecodedLength(length, *reference);
  fuzz::require(framesToTheEnd(*decoder, length) == length,
                "from the start the decoder delivers the length it reports");
  for (const std::int64_t target : {length / 2, length}) {
    decoder->seek(target);
    framesToTheEnd(*decoder, length - target);
  }
  return 0;
}
