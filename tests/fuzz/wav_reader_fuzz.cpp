// libFuzzer target for the WAV reader: any file opens or fails with a numbered error; an opened
// file delivers exactly its audio length in chunks and comes to an end, and seeking into the
// audio delivers the same samples again.

#include "encoder/c_wav_reader.h"
#include "encoder/numbered_error.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kReadFrames = 64;

// Every sample from the read position to the end of the audio.
std::vector<std::int16_t> readToEnd(encoder::cWavReader& reader) {
  std::vector<std::int16_t> samples;
  const std::int32_t mostReads = reader.AudioLength() / kReadFrames + 2;
  for (std::int32_t reads = 0;; ++reads) {
    fuzz::require(reads < mostReads, "reading comes to the end of the audio");
    const bool more = reader.Read();
    fuzz::require(reader.ReadSize() >= 0 && reader.ReadSize() <= kReadFrames, "a chunk fits the buffer");
    samples.insert(samples.end(), reader.ReadBufferPtr(), reader.ReadBufferPtr() + reader.ReadSize() * 2);
    if (!more) return samples;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::scratchFile("audio.wav", fuzz::bytesOf(data, size));
  encoder::cWavReader reader;
  reader.ReadBufferSize(kReadFrames);
  try {
    reader.OpenFile(path);
  } catch (const encoder::NumberedError& error) {
    fuzz::require(error.number() > encoder::kWavReaderErrorBase && !error.description().isEmpty(),
                  "a refused file gets a numbered error with a message");
    return 0;
  }
  const std::int32_t length = reader.AudioLength();
  fuzz::require(length >= 0 && static_cast<std::size_t>(length) * 4 <= size, "the audio lies inside the file");
  const std::vector<std::int16_t> whole = readToEnd(reader);
  fuzz::require(whole.size() == static_cast<std::size_t>(length) * 2, "the chunks hold the whole audio");

  const std::int32_t middle = length / 2;
  reader.SeekAbsolute(middle);
  const std::vector<std::int16_t> secondHalf = readToEnd(reader);
  fuzz::require(std::equal(secondHalf.begin(), secondHalf.end(), whole.begin() + middle * 2, whole.end()),
                "reading after a seek gives the same samples");
  return 0;
}
