#include "platform/media/audio_file_decoder.h"

#include "platform/media/audio_extent.h"
#include "platform/media/decoded_length.h"
#include "platform/media/ffmpeg_handles.h"
#include "platform/media/packet_places.h"
#include "platform/media/playable_rates.h"
#include "platform/media/saturating.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace media {
namespace {

// A seek starts a few MP3 frames early so the decoder has its bit reservoir at the target. An Opus
// decoder started afresh takes longer to come to the samples of one that ran from the start.
constexpr std::int64_t kSeekPrerollFrames = kOutputRate * 15 / 100;
constexpr std::int64_t kOpusSeekPrerollFrames = kOutputRate;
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

// How many input samples make one whole step of a resampler from the rate: only where it starts on
// a multiple of them, counted from the first sample, does it give the samples of a resampler that
// started there (160 samples at 48000 Hz make 147 output frames).
std::int64_t resamplerStep(int rate) { return rate / std::gcd(rate, kOutputRate); }

// The frame's sample planes from its sample first on.
std::vector<const std::uint8_t*> samplesFrom(const AVFrame& frame, int first) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int channels = frame.ch_layout.nb_channels;
  const std::ptrdiff_t offset = std::ptrdiff_t{first} * av_get_bytes_per_sample(format) * (planar ? 1 : channels);
  std::vector<const std::uint8_t*> planes(static_cast<std::size_t>(planar ? channels : 1));
  for (std::size_t plane = 0; plane < planes.size(); ++plane) planes[plane] = frame.extended_data[plane] + offset;
  return planes;
}

}  // namespace

struct AudioFileDecoder::Streams {
  FormatHandle format;
  CodecHandle codec;
  const AVCodec* decoder = nullptr;
  // Made for the format of the frames it takes; a file whose frames change format (two files
  // joined end to end) gets a new one at each change. None after a seek, until the first frame.
  ResamplerHandle resampler;
  InputFormat resamplerInput;
  PacketHandle packet{av_packet_alloc()};
  FrameHandle frame{av_frame_alloc()};
  AVStream* stream = nullptr;
  QByteArray fileName;
  PacketPlaces places;
  // Where the audio after a seek starts, in input samples from the origin, where the packets are
  // counted exactly (Opus, whose Matroska stamps round to milliseconds): a fresh decoder trims its
  // delay from the first packet it is sent, as the decoder at the start did from the first packet
  // of the file, so its audio stands where the packets before that one end.
  std::optional<std::int64_t> exactStart;
  bool sentSinceSeek = false;
  // Frames decoded after a seek before any carried a timestamp (an Ogg reader stamps a page's
  // packets only once it knows where the page ends): placed counted back from the first that has one.
  std::vector<FrameHandle> unplaced;
  std::int64_t unplacedSamples = 0;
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
  bool openResampler(const AVFrame& decoded) {
    resampler.reset();
    av_channel_layout_uninit(&resamplerInput.layout);
    if (!isPlayableRate(decoded.sample_rate) || !layoutOf(decoded, resamplerInput.layout)) {
      return false;
    }
    resamplerInput.sampleFormat = decoded.format;
    resamplerInput.rate = decoded.sample_rate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* made = nullptr;
    const int result = swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, kOutputRate, &resamplerInput.layout,
                                           static_cast<AVSampleFormat>(decoded.format), decoded.sample_rate, 0,
                                           nullptr);
    resampler.reset(made);
    if (result >= 0 && swr_init(made) >= 0) return true;
    resampler.reset();
    return false;
  }

  // The decoded frame, placed and resampled, from the output frame dropBefore on.
  void deliverFrame(std::vector<float>& stereo) {
    if (resampler) {
      continueWith(*frame, stereo);
    } else if (frame->pts == AV_NOPTS_VALUE) {
      unplacedSamples = saturatingAdd(unplacedSamples, frame->nb_samples);
      unplaced.emplace_back(av_frame_alloc());
      if (unplaced.back()) av_frame_move_ref(unplaced.back().get(), frame.get());
    } else {
      const std::int64_t position =
          exactStart ? saturatingAdd(*exactStart, unplacedSamples) : inputPositionOf(*frame);
      placeUnplaced(saturatingAdd(position, -unplacedSamples), stereo);
      if (resampler) {
        continueWith(*frame, stereo);
      } else {
        startAt(*frame, position, stereo);
      }
      if (!resampler && exactStart) exactStart = saturatingAdd(position, frame->nb_samples);
    }
    av_frame_unref(frame.get());
  }

  // The frames held for want of a timestamp, the first at the input sample position.
  void placeUnplaced(std::int64_t position, std::vector<float>& stereo) {
    for (const FrameHandle& held : unplaced) {
      if (!held) continue;
      if (resampler) {
        continueWith(*held, stereo);
      } else {
        startAt(*held, position, stereo);
      }
      position = saturatingAdd(position, held->nb_samples);
    }
    unplaced.clear();
    unplacedSamples = 0;
  }

  // Frames that never came to a timestamp follow on from where the seek started.
  void placeUnplacedWhereTheSeekStarted(std::vector<float>& stereo) {
    if (unplaced.empty() || !unplaced.front()) return;
    placeUnplaced(av_rescale(nextOutput, unplaced.front()->sample_rate, kOutputRate), stereo);
  }

  // Where the frame's first sample stands, counted in its own samples from the origin.
  std::int64_t inputPositionOf(const AVFrame& decoded) const {
    return std::clamp(
        av_rescale_q(saturatingAdd(decoded.pts, -origin), stream->time_base, AVRational{1, decoded.sample_rate}),
        -kFarthestFrame, kFarthestFrame);
  }

  // The resampler starts afresh where the decoder starts after a seek, with the first input sample
  // at which it steps as it does in a decode from the start; what it makes before the target lies
  // in the preroll and is dropped. A decoder that gives nothing for its first packet (Vorbis)
  // starts a little after the place asked for: silence fills the gap, so that the file still lasts
  // its length.
  void startAt(const AVFrame& decoded, std::int64_t position, std::vector<float>& stereo) {
    if (!openResampler(decoded)) return;
    const std::int64_t step = resamplerStep(decoded.sample_rate);
    const std::int64_t start = (position >= 0 ? position + step - 1 : position) / step * step;
    const std::int64_t skipped = start - position;
    if (skipped >= decoded.nb_samples) {
      resampler.reset();  // the next frame holds the first step
      return;
    }
    const std::int64_t output = av_rescale(start, kOutputRate, decoded.sample_rate);
    if (output > nextOutput && output - nextOutput <= kTrustedJump) {
      continueAt(output, stereo);
    } else {
      nextOutput = output;
    }
    resampleFrame(decoded, static_cast<int>(skipped), stereo);
  }

  // The frame follows on in the resampler; where its format changes, a new resampler takes it.
  void continueWith(const AVFrame& decoded, std::vector<float>& stereo) {
    if (!resamplerInput.matches(decoded)) {
      // What the last resampler holds comes first.
      appendResampled(nullptr, 0, stereo);
      if (decoded.pts != AV_NOPTS_VALUE) continueAt(positionOfFrame(decoded), stereo);
      if (!openResampler(decoded)) return;
    }
    resampleFrame(decoded, 0, stereo);
  }

  void resampleFrame(const AVFrame& decoded, int first, std::vector<float>& stereo) {
    const std::vector<const std::uint8_t*> planes = samplesFrom(decoded, first);
    appendResampled(const_cast<const std::uint8_t**>(planes.data()), decoded.nb_samples - first, stereo);
  }

  std::int64_t positionOfFrame(const AVFrame& decoded) const {
    return toOutputFrames(saturatingAdd(decoded.pts, -origin));
  }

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

  // Sends the packet to the decoder stamped with its place where that is known; false when the
  // decoder refuses it.
  bool sendPlaced() {
    if (const std::optional<std::int64_t> place = places.placeOf(*packet)) {
      packet->pts = *place;
      packet->dts = *place;
    }
    if (!sentSinceSeek) exactStart = places.samplesBeforeLastFound();
    sentSinceSeek = true;
    return avcodec_send_packet(codec.get(), packet.get()) >= 0;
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
      if (packet->stream_index == stream->index && !sendPlaced()) damagedBeforeFirstFrame = true;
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
  AudioExtent extent = measureAudio(*streams->format, *streams->stream, *streams->decoder);
  streams->places = std::move(extent.places);
  // Where the packets' timestamps cannot be trusted, the file is decoded once to the end: a second
  // for ten minutes of audio, paid only for damaged files.
  std::optional<std::int64_t> decoded;
  if (!extent.trusted) {
    if (!streams->rewind()) return nullptr;
    decoded = decodedLength(*streams->format, *streams->stream, *streams->decoder, kOutputRate);
  }
  if (!streams->rewind()) return nullptr;
  streams->codec = openDecoder(*streams->stream, *streams->decoder);
  // A file that only looks like audio fails here rather than playing silence.
  if (!streams->codec || !streams->receiveFrame() || !streams->openResampler(*streams->frame)) return nullptr;
  streams->takeOriginFromFirstFrame();
  streams->lengthFrames =
      std::clamp<std::int64_t>(decoded ? *decoded : streams->outputLength(extent.end), 0, kFarthestFrame);
  // The listener's decoding starts on a decoder of its own (the seek opens it).
  std::unique_ptr<AudioFileDecoder> opened(new AudioFileDecoder(std::move(streams)));
  opened->seek(0);
  return opened;
}

std::int64_t AudioFileDecoder::lengthFrames() const { return streams_->lengthFrames; }

void AudioFileDecoder::seek(std::int64_t outputFrame) {
  Streams& s = *streams_;
  const std::int64_t preroll = s.decoder->id == AV_CODEC_ID_OPUS ? kOpusSeekPrerollFrames : kSeekPrerollFrames;
  const std::int64_t from = std::max<std::int64_t>(outputFrame - preroll, 0);
  // The reader finds the packet by its own stamps, which may have drifted from the place.
  const std::int64_t place = saturatingAdd(s.toStreamTime(from), s.origin);
  const std::int64_t timestamp = s.places.stampAtOrBefore(place).value_or(place);
  // Back at the start the file is read afresh; should it no longer open (moved away while it
  // plays), the reader that holds it seeks there.
  if (from != 0 || !s.rewind()) {
    avformat_seek_file(s.format.get(), s.stream->index, INT64_MIN, timestamp, timestamp, 0);
  }
  // A decoder of its own for each seek: a flush leaves some decoders holding what they had (AAC's
  // overlap, the AC-3 dither's generator, Opus's state), and a seek to the start would not give
  // what the start gives.
  if (CodecHandle fresh = openDecoder(*s.stream, *s.decoder)) {
    s.codec = std::move(fresh);
  } else {
    avcodec_flush_buffers(s.codec.get());
  }
  s.places.restart();
  s.exactStart.reset();
  s.sentSinceSeek = false;
  s.resampler.reset();
  s.unplaced.clear();
  s.unplacedSamples = 0;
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
    s.deliverFrame(stereo);
    return true;
  }
  s.placeUnplacedWhereTheSeekStarted(stereo);
  if (s.resampler) s.appendResampled(nullptr, 0, stereo);  // what the resampler still holds
  // However much the decoder fell short, silence makes up the rest of the length.
  return s.silenceToTheEnd(stereo) || !stereo.empty();
}

}  // namespace media
