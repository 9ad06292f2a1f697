// libFuzzer target for the players' decoder: any file opens or is refused, and a file FFmpeg's own
// decoder makes a frame of opens; an opened file reports the length FFmpeg's decoder yields from
// its packets, whatever a header or the timestamps claim, and decodes from its start to its end in
// exactly that length, and from the middle and from the end without ever delivering past it.

#include "platform/media/audio_file_decoder.h"
#include "platform/media/ffmpeg_handles.h"
#include "tests/fuzz/fuzz_check.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Rounding the reference allows: containers that stamp in milliseconds, and the resampler, once for
// the file and again at each change of the decoded format, where a new resampler starts.
constexpr std::int64_t kSlackFrames = 2 * media::kOutputRate / 1000 + 2;

// A damaged file's timestamps and rates can be anything: spans are kept within some thousand
// years, so that no sum of them overflows.
constexpr std::int64_t kFarthest = std::int64_t{1} << 40;

std::int64_t toOutputFrames(std::int64_t duration, AVRational timeBase) {
  return std::clamp(av_rescale_q(duration, timeBase, AVRational{1, media::kOutputRate}), -kFarthest, kFarthest);
}

std::int64_t samplesToOutputFrames(std::int64_t samples, int rate) {
  return rate > 0 ? std::clamp(av_rescale(samples, media::kOutputRate, rate), std::int64_t{0}, kFarthest) : 0;
}

// Rates a player takes. Frames at others come from a damaged header (a rate of 1 Hz would blow each
// frame up 44100 times): a player may refuse them as it refuses a damaged packet.
bool isPlayableRate(int rate) { return rate >= 1000 && rate <= 1'000'000; }

// A packet FFmpeg's decoder refuses or makes no frame of, or a frame at a rate no player takes: its
// duration (none when the container gives none) and what a packet of its codec and size holds, as
// FFmpeg counts it (none for codecs of varying frames).
struct RefusedPacket {
  std::int64_t duration = 0;
  std::int64_t holds = 0;
};

// Everything FFmpeg's decoder makes of the stream a player picks, decoded packet by packet from the
// first to the last, in output frames.
struct DecodedAudio {
  std::int64_t frames = 0;
  // The most one decoded frame held: what one packet of this codec can hold.
  std::int64_t largestFrame = 0;
  std::vector<RefusedPacket> refused;
  // How often the decoded frames change rate, sample format or channels, and how often of those
  // their rate: FFmpeg's MP3 decoder gives the first frame behind a change of rate (files joined
  // end to end) at the old rate, so that frame may count a frame's worth more or less.
  std::int64_t formatChanges = 0;
  std::int64_t rateChanges = 0;
  // A length the container states.
  std::optional<std::int64_t> statedFrames;

  // The silence a player may stand for the refused packets: each one's duration, but never more
  // than a packet of the codec holds, whatever a damaged container says.
  std::int64_t refusedWorth() const {
    std::int64_t worth = 0;
    for (const RefusedPacket& packet : refused) {
      const std::int64_t holds = std::max(packet.holds, largestFrame);
      worth += packet.duration > 0 ? std::min(packet.duration, holds) : holds;
    }
    return worth;
  }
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
  std::optional<std::tuple<int, int, int>> lastFormat;  // rate, sample format, channels
  const media::FrameHandle frame(av_frame_alloc());
  // How many frames the decoder has ready; none when it reports the packet it was given as damaged.
  const auto takeFrames = [&] {
    int received = 0;
    int taken = 0;
    while ((received = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
      ++taken;
      if (isPlayableRate(frame->sample_rate)) {
        samplesByRate[frame->sample_rate] += frame->nb_samples;
        audio.largestFrame =
            std::max(audio.largestFrame, samplesToOutputFrames(frame->nb_samples, frame->sample_rate));
        const std::tuple<int, int, int> format{frame->sample_rate, frame->format, frame->ch_layout.nb_channels};
        if (lastFormat && *lastFormat != format) {
          ++audio.formatChanges;
          if (std::get<0>(*lastFormat) != frame->sample_rate) ++audio.rateChanges;
        }
        lastFormat = format;
      } else if (frame->sample_rate > 0) {
        audio.refused.push_back({samplesToOutputFrames(frame->nb_samples, frame->sample_rate), 0});
      }
      av_frame_unref(frame.get());
    }
    return received == AVERROR(EAGAIN) || received == AVERROR_EOF ? taken : 0;
  };
  const media::PacketHandle packet(av_packet_alloc());
  while (av_read_frame(opened, packet.get()) >= 0) {
    if (packet->stream_index == index) {
      // A decoder that drops a damaged frame need not say so: a packet it makes nothing of is
      // refused, though one that only primes the decoder (its first, for Vorbis) is thus counted too.
      const bool sent = avcodec_send_packet(codec.get(), packet.get()) >= 0;
      if (takeFrames() == 0 || !sent) {
        audio.refused.push_back(
            {std::max<std::int64_t>(toOutputFrames(packet->duration, stream.time_base), 0),
             samplesToOutputFrames(av_get_audio_frame_duration2(stream.codecpar, packet->size),
                                   stream.codecpar->sample_rate)});
      }
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(codec.get(), nullptr);
  takeFrames();
  for (const auto& [rate, samples] : samplesByRate) audio.frames += samplesToOutputFrames(samples, rate);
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

// What the decoder reports against what FFmpeg's decoder makes of the file, for the finding.
std::string figures(std::int64_t length, const DecodedAudio& reference) {
  return "length " + std::to_string(length) + " frames, FFmpeg decodes " + std::to_string(reference.frames) +
         ", refuses " + std::to_string(reference.refused.size()) + " packets worth " +
         std::to_string(reference.refusedWorth()) + ", stated " +
         (reference.statedFrames ? std::to_string(*reference.statedFrames) : std::string("none")) + ", " +
         std::to_string(reference.formatChanges) + " format changes";
}

void requireTheDecodedLength(std::int64_t length, const DecodedAudio& reference) {
  const std::int64_t slack =
      kSlackFrames * (1 + reference.formatChanges) + reference.largestFrame * reference.rateChanges;
  const std::string measured = figures(length, reference);
  fuzz::require(length <= reference.frames + reference.refusedWorth() + slack,
                ("the length is no more than FFmpeg's decoder yields, with silence for the packets it refuses: " +
                 measured).c_str());
  // The encoder's padding in the last packet, where the container marks it by stating a shorter
  // length (AAC in MP4), may be left out; nothing else that decodes.
  const std::int64_t padding =
      reference.statedFrames ? std::clamp(reference.frames - *reference.statedFrames, std::int64_t{0},
                                          reference.largestFrame)
                             : 0;
  fuzz::require(length >= reference.frames - padding - slack,
                ("the length is at least what FFmpeg's decoder yields: " + measured).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::scratchFile("audio.mp3", fuzz::bytesOf(data, size));
  const std::unique_ptr<media::AudioFileDecoder> decoder = media::AudioFileDecoder::open(path);
  const std::optional<DecodedAudio> reference = decodeWithFfmpeg(path);
  if (!decoder) {
    fuzz::require(!reference || reference->frames == 0, "a file FFmpeg's decoder makes a frame of opens");
    return 0;
  }
  const std::int64_t length = decoder->lengthFrames();
  fuzz::require(length >= 0, "the length is not negative");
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
