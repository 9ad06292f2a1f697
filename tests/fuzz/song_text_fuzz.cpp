// libFuzzer target for the song text decoder: any bytes decode, and the text encodes back to the
// same bytes in the encoding it was read in, so a song's words survive being read and written.

#include "platform/forms/song_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const forms::SongText decoded = forms::decodeSongText(bytes);
  fuzz::require(forms::songText(bytes) == decoded.text, "songText is the decoded text");
  fuzz::require(forms::encodeSongText(decoded.text, decoded.encoding) == bytes,
                "the text encodes back to the bytes it was decoded from");
  return 0;
}
