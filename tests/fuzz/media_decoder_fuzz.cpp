// libFuzzer target for the players' decoder: any file opens or is refused; an opened file
// decodes from its start to its end in exactly the length it reports, and from the middle and
// from the end without ever delivering past it.

#include "platform/media/audio_file_decoder.h"
#include "tests/fuzz/fuzz_check.h"

#include <vector>

namespace {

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
  fuzz::require(framesToTheEnd(*decoder, length) == length, "from the start the decoder delivers the length it reports");
  for (const std::int64_t target : {length / 2, length}) {
    decoder->seek(target);
    framesToTheEnd(*decoder, length - target);
  }
  return 0;
}
