#include "platform/media/mp3_length.h"

#include <array>
#include <cstring>

namespace media {
namespace {

constexpr std::size_t kId3v2HeaderSize = 10;
constexpr std::uint8_t kId3v2FooterFlag = 0x10;
constexpr std::size_t kFrameHeaderSize = 4;
constexpr std::uint32_t kXingFrames = 0x1;
constexpr std::uint32_t kXingBytes = 0x2;
constexpr std::uint32_t kXingToc = 0x4;
constexpr std::size_t kXingTocSize = 100;
constexpr std::uint32_t kXingQuality = 0x8;
// In the encoder tag: a 9-character encoder name, then 12 bytes of settings, then the delay and
// the padding as two 12-bit numbers.
constexpr std::size_t kEncoderNameSize = 9;
constexpr std::size_t kDelayPaddingOffset = 21;

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8U) | bytes[at + i];
  return value;
}

bool textAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* text) {
  const std::size_t length = std::strlen(text);
  return at + length <= bytes.size() && std::memcmp(bytes.data() + at, text, length) == 0;
}

// Where the audio begins: behind an ID3v2 tag, if there is one.
std::size_t behindId3v2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kId3v2HeaderSize || !textAt(bytes, 0, "ID3")) return 0;
  std::size_t size = 0;
  for (std::size_t i = 6; i < kId3v2HeaderSize; ++i) size = (size << 7U) | (bytes[i] & 0x7FU);  // synch-safe
  const bool footer = (bytes[5] & kId3v2FooterFlag) != 0;
  return kId3v2HeaderSize + size + (footer ? kId3v2HeaderSize : 0);
}

struct LayerThreeFrame {
  bool mpeg1 = false;
  bool mono = false;
  int sampleRate = 0;
  int samplesPerFrame = 0;
};

std::optional<LayerThreeFrame> layerThreeHeader(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + kFrameHeaderSize > bytes.size() || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0U) != 0xE0U) return std::nullopt;
  const unsigned version = (bytes[at + 1] >> 3U) & 3U;  // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
  const unsigned layer = (bytes[at + 1] >> 1U) & 3U;    // 1 Layer III
  const unsigned bitRateIndex = bytes[at + 2] >> 4U;
  const unsigned rateIndex = (bytes[at + 2] >> 2U) & 3U;
  if (version == 1 || layer != 1 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3) return std::nullopt;
  constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};
  LayerThreeFrame frame;
  frame.mpeg1 = version == 3;
  frame.mono = (bytes[at + 3] >> 6U) == 3U;
  const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
  frame.sampleRate = kMpeg1Rates.at(rateIndex) / divisor;
  frame.samplesPerFrame = frame.mpeg1 ? 1152 : 576;
  return frame;
}

// The Xing header follows the frame header and the side information.
std::size_t sideInfoSize(const LayerThreeFrame& frame) {
  if (frame.mpeg1) return frame.mono ? 17 : 32;
  return frame.mono ? 9 : 17;
}

}  // namespace

std::optional<Mp3Length> mp3LengthFromHeader(std::span<const std::uint8_t> start) {
  const std::size_t frameAt = behindId3v2(start);
  const std::optional<LayerThreeFrame> frame = layerThreeHeader(start, frameAt);
  if (!frame) return std::nullopt;
  std::size_t at = frameAt + kFrameHeaderSize + sideInfoSize(*frame);
  if (!textAt(start, at, "Xing") && !textAt(start, at, "Info")) return std::nullopt;
  if (at + 8 > start.size()) return std::nullopt;
  const std::uint32_t flags = bigEndian(start, at + 4, 4);
  at += 8;
  if ((flags & kXingFrames) == 0 || at + 4 > start.size()) return std::nullopt;
  const std::uint32_t frames = bigEndian(start, at, 4);
  at += 4;
  if ((flags & kXingBytes) != 0) at += 4;
  if ((flags & kXingToc) != 0) at += kXingTocSize;
  if ((flags & kXingQuality) != 0) at += 4;

  Mp3Length length{static_cast<std::int64_t>(frames) * frame->samplesPerFrame, frame->sampleRate};
  const bool encoderTag = textAt(start, at, "LAME") || textAt(start, at, "Lavf") || textAt(start, at, "Lavc");
  if (encoderTag && at + kDelayPaddingOffset + 3 <= start.size()) {
    static_assert(kDelayPaddingOffset >= kEncoderNameSize);
    const std::uint32_t delays = bigEndian(start, at + kDelayPaddingOffset, 3);
    const std::int64_t trimmed = length.samples - (delays >> 12U) - (delays & 0xFFFU);
    length.samples = trimmed > 0 ? trimmed : 0;
  }
  return length;
}

}  // namespace media
