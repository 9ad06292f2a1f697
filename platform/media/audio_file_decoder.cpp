#include "platform/media/audio_file_decoder.h"

#include "platform/media/audio_extent.h"
#include "platform/media/decoded_length.h"
#include "platform/media/ffmpeg_handles.h"
#include "platform/media/playable_rates.h"
#include "platform/media/saturating.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>
#include <optional>

namespace media {
namespace {

// A seek starts a few MP3 frames early so the decoder has its bit reservoir at the target.
constexpr std::int64_t kSeekPrerollFrames = kOutputRate * 15 / 100;
constexpr int kOutputChannels = 2;
// How far a frame may stand from where the output has reached and still be placed at its timestamp.
constexpr std::int64_t kTrustedJump = std::int64_t{kTimestampTrustSeconds} * kOutputRate;
// A damaged file's timestamps can be anything; positions are kept within this many frames (some
// thousand years) so that no sum of them overflows.
constexpr std::int64_t kFarthestFrame = std::int64_t{1} << 40;

// The layout a frame's samples come in; files that name none get the usual one for their count.
bool layoutOf(const AVFrame& frame, AVChannelLayout& layout) {
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    return true;
  }
  return av_channel_layout_copy(&layout, &frame.ch_layout) >= 0;
}

// The sample format, rate and channel layout a resampler takes.
struct InputFormat {
  int sampleFormat = AV_SAMPLE_FMT_NONE;
  int rate = 0;
  AVChannelLayout layout{};

  InputFormat() = default;
  ~InputFormat() { av_channel_layout_uninit(&layout); }
  InputFormat(const InputFormat&) = delete;
  InputFormat& operator=(const InputFormat&) = delete;

  // Compared as the resampler takes it: a decoder that names no layout (WMA) names none on every
  // frame, and its frames go on through the same resampler.
  bool matches(const AVFrame& frame) const {
    AVChannelLayout frameLayout{};
    const bool same = frame.format == sampleFormat && frame.sample_rate == rate && layoutOf(frame, frameLayout) &&
                      av_channel_layout_compare(&frameLayout, &layout) == 0;
    av_channel_layout_uninit(&frameLayout);
    return same;
  }
};

}  // namespace

struct AudioFileDecoder::Streams {
  FormatHandle format;
  CodecHandle codec;
  // Made for the format of the frames it takes; a file whose frames change format (two files
  // joined end to end) gets a new one at each change. None after a seek, until the first frame.
  ResamplerHandle resampler;
  InputFormat resamplerInput;
  PacketHandle packet{av_packet_alloc()};
  FrameHandle frame{av_frame_alloc()};
  AVStream* stream = nullptr;
  const AVCodec* decoder = nullptr;
  QByteArray fileName;
  std::int64_t lengthFrames = 0;
  // The output frame the resampler makes next, counted from the first one the listener hears, and
  // the first one handed out (after a seek): where the timestamps put the audio.
  std::int64_t nextOutput = 0;
  std::int64_t dropBefore = 0;
  // The place the listener has reached: the seek's target and every frame handed out since. A
  // damaged file's timestamps may jump, so the length is measured against this count, never
  // against nextOutput.
  std::int64_t handedOutTo = 0;
  bool flushed = false;  // the decoder has been told the file ended
  bool drained = false;  // and has given everything back

  // The stream time of the first frame the listener hears. A decoder that needs a few packets
  // before it gives audio (WMA) stamps its first frame with the time of the packet that completed
  // it: the file's audio starts with that frame all the same, as every player decodes it.
  std::int64_t origin = 0;
  // A packet before the first frame was damaged: the first frame is no start, the stream's is.
  bool damagedBeforeFirstFrame = false;

  void takeOriginFromFirstFrame() {
    const bool stamped = frame->pts != AV_NOPTS_VALUE && !damagedBeforeFirstFrame;
    origin = stamped ? frame->pts : stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  }

  // Back to the first packet, wherever its timestamp stands (an encoder's delay, AAC's priming,
  // stands before time 0, and a Vorbis decoder needs the packet in front of its first frame): the
  // file is opened afresh and the best audio stream read, the others discarded. A seek would not
  // do: a reader of one FLAC frame finds no place to seek to, and a damaged container reads
  // otherwise after a seek, or nothing. False when the file or its stream does not open; the
  // reader is then left as it was.
  bool rewind() {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, fileName.constData(), nullptr, nullptr) < 0) return false;
    FormatHandle reader(opened);
    const AVCodec* found = nullptr;
    if (avformat_find_stream_info(opened, nullptr) < 0) return false;
    const int index = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, &found, 0);
    if (index < 0 || found == nullptr) return false;
    for (unsigned i = 0; i < opened->nb_streams; ++i) {
      if (static_cast<int>(i) != index) opened->streams[i]->discard = AVDISCARD_ALL;
    }
    format = std::move(reader);
    stream = opened->streams[index];
    decoder = found;
    return true;
  }

  // A span of stream time in output frames.
  std::int64_t toOutputFrames(std::int64_t duration) const {
    return std::clamp(av_rescale_q(duration, stream->time_base, AVRational{1, kOutputRate}), -kFarthestFrame,
                      kFarthestFrame);
  }
  std::int64_t toStreamTime(std::int64_t outputFrames) const {
    return av_rescale_q(outputFrames, AVRational{1, kOutputRate}, stream->time_base);
  }

  // The length runs from the first frame to where the packets' audio ends. Where the container
  // states a length of its own, that one is exact, less the encoder's padding that some decoders
  // leave in (AAC in MP4); but only as far as the packets reach: a header that claims more (a
  // damaged or crafted "fact" chunk or STREAMINFO) claims audio the file does not hold, and the
  // player would make it up as silence, hours of it. An MP3 file's header counts only the first
  // of files joined end to end.
  std::int64_t outputLength(std::int64_t audioEnd) const {
    const std::int64_t reached = toOutputFrames(saturatingAdd(audioEnd, -origin));
    if (std::strcmp(format->iformat->name, "mp3") != 0 && stream->duration != AV_NOPTS_VALUE &&
        format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
      return std::min(toOutputFrames(stream->duration), reached);
    }
    return reached;
  }

  // A resampler for the decoded frame's format, into stereo at the output rate.
  bool openResampler() {
    resampler.reset();
    av_channel_layout_uninit(&resamplerInput.layout);
    if (!isPlayableRate(frame->sample_rate) || !layoutOf(*frame, resamplerInput.layout)) {
      return false;
    }
    resamplerInput.sampleFormat = frame->format;
    resamplerInput.rate = frame->sample_rate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* made = nullptr;
    const int result = swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, kOutputRate, &resamplerInput.layout,
                                           static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    resampler.reset(made);
    if (result >= 0 && swr_init(made) >= 0) return true;
    resampler.reset();
    return false;
  }

  // The decoded frame, resampled, from the output frame dropBefore on.
  void convertFrame(std::vector<float>& stereo) {
    if (resampler && resamplerInput.matches(*frame)) {
      appendResampled(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples, stereo);
      return;
    }
    if (resampler) {
      // The format changes here: what the last resampler holds comes first.
      appendResampled(nullptr, 0, stereo);
      if (frame->pts != AV_NOPTS_VALUE) continueAt(positionOfFrame(), stereo);
    } else if (frame->pts != AV_NOPTS_VALUE) {
      // The resampler starts afresh where the decoder starts after a seek; what it makes before
      // the target lies in the preroll and is dropped. A decoder that gives nothing for its first
      // packet (Vorbis) starts a little after the place asked for: silence fills the gap, so that
      // the file still lasts its length.
      const std::int64_t position = positionOfFrame();
      if (position > nextOutput && position - nextOutput <= kTrustedJump) {
        continueAt(position, stereo);
      } else {
        nextOutput = position;
      }
    }
    if (openResampler()) {
      appendResampled(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples, stereo);
    }
  }

  std::int64_t positionOfFrame() const { return toOutputFrames(saturatingAdd(frame->pts, -origin)); }

  // The output goes on at position, where a timestamp puts it. The decoder need not have given
  // exactly that much before it: FFmpeg gives the first frame of a joined file's next part at the
  // old rate, and a resampler's last frame rounds. A little silence fills the gap, or the overlap
  // is dropped; a jump of more than a second is a damaged timestamp, and the audio just follows
  // on (what it skipped is made up at the end).
  void continueAt(std::int64_t position, std::vector<float>& stereo) {
    const std::int64_t gap = position - nextOutput;
    if (gap < -kTrustedJump || gap > kTrustedJump) return;
    if (gap < 0) {
      dropBefore = std::max(dropBefore, nextOutput);
      nextOutput = position;
      return;
    }
    const std::size_t before = stereo.size();
    stereo.resize(before + static_cast<std::size_t>(gap) * kOutputChannels, 0.0F);
    keepWithinFile(stereo, before, gap);
  }

  // Resamples the input (none: what the resampler still holds) and appends what it makes.
  void appendResampled(const std::uint8_t** input, int sampleCount, std::vector<float>& stereo) {
    const int room = swr_get_out_samples(resampler.get(), sampleCount);
    if (room <= 0) return;
    const std::size_t before = stereo.size();
    stereo.resize(before + static_cast<std::size_t>(room) * kOutputChannels);
    auto* output = reinterpret_cast<std::uint8_t*>(stereo.data() + before);
    const std::int64_t made = std::max(swr_convert(resampler.get(), &output, room, input, sampleCount), 0);
    keepWithinFile(stereo, before, made);
  }

  // Of the frames made from nextOutput on, now at the end of stereo from before, keeps those from
  // dropBefore on, as many as the file has left.
  void keepWithinFile(std::vector<float>& stereo, std::size_t before, std::int64_t made) {
    const std::int64_t dropped = std::clamp<std::int64_t>(dropBefore - nextOutput, 0, made);
    const std::int64_t kept = std::clamp<std::int64_t>(lengthFrames - handedOutTo, 0, made - dropped);
    const auto first = stereo.begin() + static_cast<std::ptrdiff_t>(before);
    stereo.erase(first, first + static_cast<std::ptrdiff_t>(dropped * kOutputChannels));
    stereo.resize(before + static_cast<std::size_t>(kept) * kOutputChannels);
    nextOutput += made;
    handedOutTo += kept;
  }

  // What damage inside the file lost, and what a resampler's last frame rounds off: the file still
  // lasts its length, the rest is silence, handed out a second at a time. False once the length
  // has been delivered.
  bool silenceToTheEnd(std::vector<float>& stereo) {
    const std::int64_t missing = std::min<std::int64_t>(lengthFrames - handedOutTo, kOutputRate);
    if (missing <= 0) return false;
    stereo.resize(stereo.size() + static_cast<std::size_t>(missing) * kOutputChannels, 0.0F);
    handedOutTo += missing;
    return true;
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
      if (received != AVERROR(EAGAIN)) damagedBeforeFirstFrame = true;
      const int read = av_read_frame(format.get(), packet.get());
      if (read < 0) {
        avcodec_send_packet(codec.get(), nullptr);
        flushed = true;
        continue;
      }
      // A damaged packet is skipped, as players do; the decoder goes on with the next.
      if (packet->stream_index == stream->index && avcodec_send_packet(codec.get(), packet.get()) < 0) {
        damagedBeforeFirstFrame = true;
      }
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
  streams->fileName = QFile::encodeName(path);
  if (!streams->rewind()) return nullptr;  // the file's reader, at its first packet
  streams->codec = openDecoder(*streams->stream, *streams->decoder);
  if (!streams->codec) return nullptr;
  const AudioExtent extent = measureAudio(*streams->format, *streams->stream, *streams->decoder);
  // Where the packets' timestamps cannot be trusted, the file is decoded once to the end: a second
  // for ten minutes of audio, paid only for damaged files.
  std::optional<std::int64_t> decoded;
  if (!extent.trusted) {
    if (!streams->rewind()) return nullptr;
    decoded = decodedLength(*streams->format, *streams->stream, *streams->decoder, kOutputRate);
  }
  // A file that only looks like audio fails here rather than playing silence.
  if (!streams->rewind() || !streams->receiveFrame() || !streams->openResampler()) return nullptr;
  streams->takeOriginFromFirstFrame();
  streams->lengthFrames =
      std::clamp<std::int64_t>(decoded ? *decoded : streams->outputLength(extent.end), 0, kFarthestFrame);
  // The listener's decoding starts on a decoder of its own: a flush leaves some decoders (WMA)
  // holding the overlap of the frame just decoded, which would sound in the next one.
  streams->codec = openDecoder(*streams->stream, *streams->decoder);
  if (!streams->codec) return nullptr;
  std::unique_ptr<AudioFileDecoder> opened(new AudioFileDecoder(std::move(streams)));
  opened->seek(0);
  return opened;
}

std::int64_t AudioFileDecoder::lengthFrames() const { return streams_->lengthFrames; }

void AudioFileDecoder::seek(std::int64_t outputFrame) {
  Streams& s = *streams_;
  const std::int64_t from = std::max<std::int64_t>(outputFrame - kSeekPrerollFrames, 0);
  const std::int64_t timestamp = saturatingAdd(s.toStreamTime(from), s.origin);
  if (from == 0) {
    s.rewind();
  } else {
    avformat_seek_file(s.format.get(), s.stream->index, INT64_MIN, timestamp, timestamp, 0);
  }
  avcodec_flush_buffers(s.codec.get());
  s.resampler.reset();
  s.nextOutput = from;
  s.dropBefore = outputFrame;
  s.handedOutTo = std::max<std::int64_t>(outputFrame, 0);
  s.flushed = false;
  s.drained = false;
}

bool AudioFileDecoder::decodeNext(std::vector<float>& stereo) {
  Streams& s = *streams_;
  if (s.drained) return s.silenceToTheEnd(stereo);
  if (s.receiveFrame()) {
    s.convertFrame(stereo);
    av_frame_unref(s.frame.get());
    return true;
  }
  if (s.resampler) s.appendResampled(nullptr, 0, stereo);  // what the resampler still holds
  // However much the decoder fell short, silence makes up the rest of the length.
  return s.silenceToTheEnd(stereo) || !stereo.empty();
}

}  // namespace media
