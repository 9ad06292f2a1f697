// The decoder behind the player: exact lengths, the same samples ffmpeg decodes, and seeks that
// start exactly at the frame asked for.

#include "platform/media/audio_file_decoder.h"
#include "platform/media/mp3_length.h"
#include "tests/media/media_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using media::AudioFileDecoder;
using media::kOutputRate;

struct Encoding {
  const char* name;
  QString lameArguments;  // empty: the WAV itself
};

const Encoding kEncodings[] = {
    {"cbr128", QStringLiteral("-b 128")},
    {"vbr", QStringLiteral("-V 4")},
    {"cbr_without_info_header", QStringLiteral("-t -b 128")},
    {"mpeg2_22khz", QStringLiteral("--resample 22.05 -b 64")},
    {"wave", QString()},
};

QString fileOf(const Encoding& encoding) {
  return encoding.lameArguments.isEmpty() ? media_test::sweepWave() : media_test::sweepMp3(encoding.lameArguments);
}

std::vector<float> decodeAll(AudioFileDecoder& decoder) {
  std::vector<float> samples;
  std::vector<float> block;
  while (decoder.decodeNext(block)) {
    samples.insert(samples.end(), block.begin(), block.end());
    block.clear();
  }
  return samples;
}

// The largest difference between two runs of samples over their common length.
float largestDifference(const std::vector<float>& ours, const std::vector<float>& reference, std::size_t offset) {
  float largest = 0;
  for (std::size_t i = 0; i < ours.size() && offset + i < reference.size(); ++i) {
    largest = std::max(largest, std::abs(ours[i] - reference[offset + i]));
  }
  return largest;
}

class DecoderTest : public testing::TestWithParam<Encoding> {};

TEST_P(DecoderTest, LengthIsWhatADecoderOutputsAndAgreesWithFfprobe) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const double seconds = static_cast<double>(decoder->lengthFrames()) / kOutputRate;
  constexpr double kOneFrame = 1152.0 / 44100.0;
  EXPECT_NEAR(seconds, media_test::ffprobeDuration(path), kOneFrame);
  EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()),
              static_cast<double>(media_test::ffmpegSamples(path).size() / 2), 2.0);
}

TEST_P(DecoderTest, DecodesTheSamplesFfmpegDecodes) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const std::vector<float> ours = decodeAll(*decoder);
  const std::vector<float> reference = media_test::ffmpegSamples(path);
  EXPECT_NEAR(static_cast<double>(ours.size()), static_cast<double>(reference.size()), 4.0);
  EXPECT_LT(largestDifference(ours, reference, 0), 1e-3F);
}

TEST_P(DecoderTest, SeekStartsExactlyAtTheFrame) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const std::vector<float> reference = media_test::ffmpegSamples(path);
  for (const std::int64_t frame : {std::int64_t{66150 + 7}, std::int64_t{1}, std::int64_t{100000}, std::int64_t{0}}) {
    SCOPED_TRACE(frame);
    decoder->seek(frame);
    std::vector<float> block;
    std::vector<float> ours;
    while (ours.size() < 4096 && decoder->decodeNext(block)) {
      ours.insert(ours.end(), block.begin(), block.end());
      block.clear();
    }
    ASSERT_GE(ours.size(), 4096U);
    ours.resize(4096);
    EXPECT_LT(largestDifference(ours, reference, static_cast<std::size_t>(frame) * 2), 1e-3F);
  }
}

TEST_P(DecoderTest, SeekToTheEndLeavesNothingToDecode) {
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(fileOf(GetParam()));
  ASSERT_TRUE(decoder);
  decoder->seek(decoder->lengthFrames());
  std::vector<float> block;
  std::size_t left = 0;
  while (decoder->decodeNext(block)) {
    left += block.size() / 2;
    block.clear();
  }
  EXPECT_LE(left, 2U);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DecoderTest, testing::ValuesIn(kEncodings),
                         [](const testing::TestParamInfo<Encoding>& each) { return std::string(each.param.name); });

TEST(Mp3LengthTest, HeaderWithoutFrameCountOrFrameGivesNoLength) {
  // An Info header whose flags say no frame count follows, and bytes that hold no frame at all.
  std::vector<std::uint8_t> bytes(200, 0);
  const std::uint8_t header[] = {0xFF, 0xFB, 0x90, 0x64};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  std::copy_n("Info", 4, bytes.begin() + 36);
  EXPECT_FALSE(media::mp3LengthFromHeader(bytes));
  EXPECT_FALSE(media::mp3LengthFromHeader(std::vector<std::uint8_t>(200, 0x41)));
  EXPECT_FALSE(media::mp3LengthFromHeader({}));
}

}  // namespace
