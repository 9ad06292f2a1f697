// The encoder interface over libmp3lame, called directly: the sizes it announces, its result
// codes and its handles.

#include "platform/lameenc/blade_enc.h"

#include "tests/encoder/wav_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace encoder_test {
namespace {

BE_CONFIG lameConfig(std::uint32_t sampleRate = 44100) {
  BE_CONFIG config{};
  config.dwConfig = BE_CONFIG_LAME;
  config.LHV1.dwStructVersion = 1;
  config.LHV1.dwStructSize = sizeof(BE_CONFIG);
  config.LHV1.dwSampleRate = sampleRate;
  config.LHV1.nMode = BE_MP3_MODE_JSTEREO;
  config.LHV1.dwBitrate = 128;
  config.LHV1.nPreset = LQP_NOPRESET;
  config.LHV1.bWriteVBRHeader = 1;
  return config;
}

struct OpenedStream {
  BE_ERR result = BE_ERR_SUCCESSFUL;
  std::uint32_t samplesPerChunk = 0;
  std::uint32_t outputBufferSize = 0;
  HBE_STREAM handle = 0;
};

OpenedStream open(const BE_CONFIG& config) {
  OpenedStream stream;
  stream.result = beInitStream(&config, &stream.samplesPerChunk, &stream.outputBufferSize, &stream.handle);
  return stream;
}

struct SizeCase {
  std::uint32_t sampleRate;
  std::uint32_t samplesPerChunk;
  std::uint32_t outputBufferSize;
};

TEST(LameLibraryTest, ChunkAndBufferSizesFollowTheOutputMpegVersion) {
  const SizeCase cases[] = {{44100, 2304, 8640}, {48000, 2304, 8640}, {32000, 2304, 8640},
                            {22050, 1152, 7920}, {16000, 1152, 7920}, {11025, 1152, 7920}};
  for (const SizeCase& size : cases) {
    const OpenedStream stream = open(lameConfig(size.sampleRate));
    ASSERT_EQ(stream.result, BE_ERR_SUCCESSFUL) << size.sampleRate;
    EXPECT_NE(stream.handle, 0u);
    EXPECT_EQ(stream.samplesPerChunk, size.samplesPerChunk) << size.sampleRate;
    EXPECT_EQ(stream.outputBufferSize, size.outputBufferSize) << size.sampleRate;
    EXPECT_EQ(beCloseStream(stream.handle), BE_ERR_SUCCESSFUL);
  }
}

TEST(LameLibraryTest, RefusedRecordsGiveTheirResultCodes) {
  BE_CONFIG notLame = lameConfig();
  notLame.dwConfig = 0;
  BE_CONFIG badEmphasis = lameConfig();
  badEmphasis.LHV1.dwEmphasis = 4;
  BE_CONFIG badMode = lameConfig();
  badMode.LHV1.nMode = 7;
  BE_CONFIG badPreset = lameConfig();
  badPreset.LHV1.nPreset = -2;
  BE_CONFIG badVbrMethod = lameConfig();
  badVbrMethod.LHV1.bEnableVBR = 1;
  badVbrMethod.LHV1.nVbrMethod = 9;
  BE_CONFIG cbrWithoutRate = lameConfig();
  cbrWithoutRate.LHV1.nPreset = LQP_CBR;
  cbrWithoutRate.LHV1.dwBitrate = 0;

  EXPECT_EQ(open(notLame).result, BE_ERR_INVALID_FORMAT);
  for (const BE_CONFIG& config : {badEmphasis, badMode, badPreset, badVbrMethod, cbrWithoutRate}) {
    const OpenedStream stream = open(config);
    EXPECT_EQ(stream.result, BE_ERR_INVALID_FORMAT_PARAMETERS)
        << "preset " << config.LHV1.nPreset << ", mode " << config.LHV1.nMode;
    if (stream.result == BE_ERR_SUCCESSFUL) beCloseStream(stream.handle);
  }
}

TEST(LameLibraryTest, ClosedOrUnknownHandlesAreInvalid) {
  const OpenedStream stream = open(lameConfig());
  ASSERT_EQ(stream.result, BE_ERR_SUCCESSFUL);
  std::vector<std::uint8_t> output(stream.outputBufferSize);
  const std::vector<std::int16_t> samples = stereoTone(static_cast<int>(stream.samplesPerChunk / 2));
  std::uint32_t produced = 0;
  EXPECT_EQ(beEncodeChunk(stream.handle, 3, samples.data(), output.data(), &produced), BE_ERR_INVALID_FORMAT_PARAMETERS)
      << "an odd sample count splits a frame";
  EXPECT_EQ(beCloseStream(stream.handle), BE_ERR_SUCCESSFUL);

  for (const HBE_STREAM handle : {stream.handle, HBE_STREAM{0}, HBE_STREAM{0xFFFFFFF0}}) {
    EXPECT_EQ(beEncodeChunk(handle, stream.samplesPerChunk, samples.data(), output.data(), &produced),
              BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(beDeinitStream(handle, output.data(), &produced), BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(beInfoTagFrame(handle, output.data(), &produced), BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(beCloseStream(handle), BE_ERR_INVALID_HANDLE);
  }
  const OpenedStream next = open(lameConfig());
  EXPECT_NE(next.handle, stream.handle) << "handles are never reused";
  beCloseStream(next.handle);
}

TEST(LameLibraryTest, HeaderFrameOnlyWhenTheRecordAsksForIt) {
  for (const std::uint32_t writeHeader : {1u, 0u}) {
    BE_CONFIG config = lameConfig();
    config.LHV1.bWriteVBRHeader = writeHeader;
    const OpenedStream stream = open(config);
    ASSERT_EQ(stream.result, BE_ERR_SUCCESSFUL);
    std::vector<std::uint8_t> output(stream.outputBufferSize);
    const std::vector<std::int16_t> samples = stereoTone(static_cast<int>(stream.samplesPerChunk / 2));
    std::uint32_t produced = 0;
    ASSERT_EQ(beEncodeChunk(stream.handle, stream.samplesPerChunk, samples.data(), output.data(), &produced),
              BE_ERR_SUCCESSFUL);
    ASSERT_EQ(beDeinitStream(stream.handle, output.data(), &produced), BE_ERR_SUCCESSFUL);

    ASSERT_EQ(beInfoTagFrame(stream.handle, output.data(), &produced), BE_ERR_SUCCESSFUL);
    // A 128 kbit/s frame at 44.1 kHz: 417 bytes, beginning with a frame sync.
    EXPECT_EQ(produced, writeHeader != 0 ? 417u : 0u);
    if (produced > 0) {
      EXPECT_EQ(output[0], 0xFF);
    }
    EXPECT_EQ(beCloseStream(stream.handle), BE_ERR_SUCCESSFUL);
  }
}

TEST(LameLibraryTest, VersionNamesTheEngineAndTheBuildDay) {
  BE_VERSION version{};
  beVersion(&version);
  EXPECT_EQ(version.byMajorVersion, 3);
  EXPECT_GE(version.byMinorVersion, 100);
  EXPECT_GE(version.wYear, 2024);
  EXPECT_TRUE(version.byMonth >= 1 && version.byMonth <= 12);
  EXPECT_TRUE(version.byDay >= 1 && version.byDay <= 31);
}

}  // namespace
}  // namespace encoder_test
