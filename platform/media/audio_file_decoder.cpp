#include "platform/media/audio_file_decoder.h"

#include "platform/media/mp3_length.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>

namespace media {
namespace {

// Enough of the start of a file for its first frame and the encoder's header.
constexpr qint64 kHeaderBytes = 64 * 1024;
// A seek starts a few MP3 frames early so the decoder has its bit reservoir at the target.
constexpr double kSeekPrerollSeconds = 0.15;
constexpr int kOutputChannels = 2;

std::optional<Mp3Length> mp3HeaderLength(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray start = file.read(kHeaderBytes);
  return mp3LengthFromHeader(
      std::span(reinterpret_cast<const std::uint8_t*>(start.constData()), static_cast<std::size_t>(start.size())));
}

struct FormatCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecCloser {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct ResamplerCloser {
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct PacketCloser {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameCloser {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

}  // namespace

struct AudioFileDecoder::Streams {
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  std::unique_ptr<AVCodecContext, CodecCloser> codec;
  std::unique_ptr<SwrContext, ResamplerCloser> resampler;
  std::unique_ptr<AVPacket, PacketCloser> packet{av_packet_alloc()};
  std::unique_ptr<AVFrame, FrameCloser> frame{av_frame_alloc()};
  AVStream* stream = nullptr;
  std::int64_t lengthFrames = 0;
  // Input samples (at the file's rate) counted from the first one the listener hears.
  std::int64_t nextSample = 0;
  // The output frame the resampler makes next, and the first one handed out (after a seek).
  std::int64_t nextOutput = 0;
  std::int64_t dropBefore = 0;
  bool resamplerStarted = false;
  bool flushed = false;  // the decoder has been told the file ended
  bool drained = false;  // and has given everything back

  int inputRate() const { return codec->sample_rate; }

  std::int64_t toInputSamples(std::int64_t timestamp) const {
    return av_rescale_q(timestamp, stream->time_base, AVRational{1, inputRate()});
  }
  std::int64_t startSamples() const {
    return stream->start_time == AV_NOPTS_VALUE ? 0 : toInputSamples(stream->start_time);
  }

  bool openResampler() {
    AVChannelLayout input{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&input, codec->ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&input, &codec->ch_layout) < 0) {
      return false;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* made = nullptr;
    const int result = swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, kOutputRate, &input, codec->sample_fmt,
                                           codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    resampler.reset(made);
    return result >= 0 && swr_init(resampler.get()) >= 0;
  }

  // Every packet's duration added up: exact for formats whose container only estimates.
  std::int64_t scannedSamples() {
    std::int64_t total = 0;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
      if (packet->stream_index == stream->index) total += packet->duration;
      av_packet_unref(packet.get());
    }
    avformat_seek_file(format.get(), stream->index, INT64_MIN, 0, 0, 0);
    return toInputSamples(total);
  }

  std::int64_t inputLength(const QString& path) {
    if (std::strcmp(format->iformat->name, "mp3") == 0) {
      if (const std::optional<Mp3Length> length = mp3HeaderLength(path); length && length->sampleRate == inputRate()) {
        return length->samples;
      }
      return scannedSamples();
    }
    if (stream->duration != AV_NOPTS_VALUE && format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
      return toInputSamples(stream->duration);
    }
    return scannedSamples();
  }

  // The decoded frame, resampled, from the output frame dropBefore on.
  void convertFrame(std::vector<float>& stereo) {
    const std::int64_t frameStart = frame->pts == AV_NOPTS_VALUE ? nextSample : toInputSamples(frame->pts) - startSamples();
    nextSample = frameStart + frame->nb_samples;
    if (!resamplerStarted) {
      // The resampler starts afresh where the decoder starts after a seek; what it makes before
      // it has settled lies in the preroll and is dropped.
      if (!openResampler()) return;
      nextOutput = av_rescale(frameStart, kOutputRate, inputRate());
      resamplerStarted = true;
    }
    appendResampled(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples, stereo);
  }

  void appendResampled(const std::uint8_t** input, int sampleCount, std::vector<float>& stereo) {
    const int room = swr_get_out_samples(resampler.get(), sampleCount);
    if (room <= 0) return;
    const std::size_t before = stereo.size();
    stereo.resize(before + static_cast<std::size_t>(room) * kOutputChannels);
    auto* output = reinterpret_cast<std::uint8_t*>(stereo.data() + before);
    const std::int64_t made = std::max(swr_convert(resampler.get(), &output, room, input, sampleCount), 0);
    stereo.resize(before + static_cast<std::size_t>(made) * kOutputChannels);
    const std::int64_t dropped = std::clamp<std::int64_t>(dropBefore - nextOutput, 0, made);
    const auto first = stereo.begin() + static_cast<std::ptrdiff_t>(before);
    stereo.erase(first, first + static_cast<std::ptrdiff_t>(dropped * kOutputChannels));
    nextOutput += made;
  }

  // One decoded frame into frame; false when the decoder has none and no more input.
  bool receiveFrame() {
    while (true) {
      const int received = avcodec_receive_frame(codec.get(), frame.get());
      if (received >= 0) return true;
      if (received == AVERROR_EOF) {
        drained = true;
        return false;
      }
      if (flushed) {  // a decoder error at the very end ends the file
        drained = true;
        return false;
      }
      const int read = av_read_frame(format.get(), packet.get());
      if (read < 0) {
        avcodec_send_packet(codec.get(), nullptr);
        flushed = true;
        continue;
      }
      // A damaged packet is skipped, as players do; the decoder goes on with the next.
      if (packet->stream_index == stream->index) avcodec_send_packet(codec.get(), packet.get());
      av_packet_unref(packet.get());
    }
  }
};

AudioFileDecoder::AudioFileDecoder(std::unique_ptr<Streams> streams) : streams_(std::move(streams)) {}
AudioFileDecoder::~AudioFileDecoder() = default;

std::unique_ptr<AudioFileDecoder> AudioFileDecoder::open(const QString& path) {
  // The player reports what fails itself; FFmpeg's notes (a duration estimate, a damaged
  // frame) are not for the user's terminal.
  av_log_set_level(AV_LOG_QUIET);
  auto streams = std::make_unique<Streams>();
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return nullptr;
  streams->format.reset(format);
  if (avformat_find_stream_info(format, nullptr) < 0) return nullptr;
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (index < 0 || decoder == nullptr) return nullptr;
  streams->stream = format->streams[index];
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
  }
  streams->codec.reset(avcodec_alloc_context3(decoder));
  if (!streams->codec || avcodec_parameters_to_context(streams->codec.get(), streams->stream->codecpar) < 0) {
    return nullptr;
  }
  // Decoded frames carry the stream's timestamps, with the encoder's delay already taken off.
  streams->codec->pkt_timebase = streams->stream->time_base;
  if (avcodec_open2(streams->codec.get(), decoder, nullptr) < 0 || streams->inputRate() <= 0 ||
      !streams->openResampler()) {
    return nullptr;
  }
  streams->lengthFrames = av_rescale(streams->inputLength(path), kOutputRate, streams->inputRate());
  // A file that only looks like audio fails here rather than playing silence.
  if (!streams->receiveFrame()) return nullptr;
  streams->flushed = false;
  std::unique_ptr<AudioFileDecoder> opened(new AudioFileDecoder(std::move(streams)));
  opened->seek(0);
  return opened;
}

std::int64_t AudioFileDecoder::lengthFrames() const { return streams_->lengthFrames; }

void AudioFileDecoder::seek(std::int64_t outputFrame) {
  Streams& s = *streams_;
  const std::int64_t target = av_rescale(outputFrame, s.inputRate(), kOutputRate);
  const auto preroll = static_cast<std::int64_t>(kSeekPrerollSeconds * s.inputRate());
  const std::int64_t from = std::max<std::int64_t>(target - preroll, 0);
  const std::int64_t timestamp =
      av_rescale_q(from + s.startSamples(), AVRational{1, s.inputRate()}, s.stream->time_base);
  avformat_seek_file(s.format.get(), s.stream->index, INT64_MIN, from == 0 ? 0 : timestamp, timestamp, 0);
  avcodec_flush_buffers(s.codec.get());
  s.resamplerStarted = false;
  s.nextSample = from;
  s.dropBefore = outputFrame;
  s.flushed = false;
  s.drained = false;
}

bool AudioFileDecoder::decodeNext(std::vector<float>& stereo) {
  Streams& s = *streams_;
  if (s.drained) return false;
  if (s.receiveFrame()) {
    s.convertFrame(stereo);
    av_frame_unref(s.frame.get());
    return true;
  }
  if (s.resamplerStarted) s.appendResampled(nullptr, 0, stereo);  // what the resampler still holds
  return !stereo.empty();
}

}  // namespace media
