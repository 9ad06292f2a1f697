#include "platform/media/ffmpeg_handles.h"

namespace media {

CodecHandle openDecoder(const AVStream& stream, const AVCodec& decoder) {
  CodecHandle codec(avcodec_alloc_context3(&decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return nullptr;
  // Decoded frames carry the stream's timestamps, with the encoder's delay already taken off.
  codec->pkt_timebase = stream.time_base;
  if (avcodec_open2(codec.get(), &decoder, nullptr) < 0) return nullptr;
  return codec;
}

}  // namespace media
