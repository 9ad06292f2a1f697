// libFuzzer target for the players' decoder: any file opens or is refused; an opened file reports
// no more audio than FFmpeg's demuxer finds in its packets, whatever a header claims, and decodes
// from its start to its end in exactly that length, and from the middle and from the end without
// ever delivering past it.

#include "platform/media/audio_file_decoder.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>

#include <memory>
#include <vector>

namespace {

struct FormatCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};

// The audio the packets of the stream a player picks carry, as FFmpeg's demuxer reads them, in
// output frames: a length past this is a header's claim the file's bytes do not hold. INT64_MAX
// where FFmpeg cannot tell.
std::int64_t framesThePacketsCarry(const QString& path) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return INT64_MAX;
  const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
  const AVCodec* codec = nullptr;
  if (avformat_find_stream_info(opened, nullptr) < 0) return INT64_MAX;
  const int index = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (index < 0) return INT64_MAX;
  AVPacket* packet = av_packet_alloc();
  std::int64_t carried = 0;
  bool overflowed = false;
  while (!overflowed && av_read_frame(opened, packet) >= 0) {
    if (packet->stream_index == index && packet->duration > 0) {
      overflowed = __builtin_add_overflow(carried, packet->duration, &carried);
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  if (overflowed) return INT64_MAX;
  return av_rescale_q(carried, opened->streams[index]->time_base, AVRational{1, media::kOutputRate});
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::scratchFile("audio.mp3", fuzz::bytesOf(data, size));
  const std::unique_ptr<media::AudioFileDecoder> decoder = media::AudioFileDecoder::open(path);
  if (!decoder) return 0;
  const std::int64_t length = decoder->lengthFrames();
  fuzz::require(length >= 0, "the length is not negative");
  fuzz::require(length <= framesThePacketsCarry(path), "the length is no more than the file's packets carry");
  fuzz::require(framesToTheEnd(*decoder, length) == length, "from the start the decoder delivers the length it reports");
  for (const std::int64_t target : {length / 2, length}) {
    decoder->seek(target);
    framesToTheEnd(*decoder, length - target);
  }
  return 0;
}
