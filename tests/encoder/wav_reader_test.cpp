#include "encoder/c_wav_reader.h"

#include "tests/encoder/numbered_error_check.h"
#include "tests/encoder/wav_fixture.h"
#include "tests/smf/test_names.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace encoder_test {
namespace {

using encoder::cWavReader;

constexpr int kToneFrames = 1000;

RaisedError readerError(std::int32_t code, const char* message) {
  return {29670 + code, sourceOf("cWavePlayer"), QString::fromLatin1(message)};
}

const RaisedError kNoFileOpen = readerError(6, "No Wave File Open");
const RaisedError kOutOfRange = readerError(8, "Position out of range");

std::string toneBytes() { return sampleBytes(stereoTone(kToneFrames)); }
std::string formatChunk() { return chunk("fmt ", formatContents(2, 16)); }
std::string toneFile() { return wavFile(stereoTone(kToneFrames)); }
std::string repeated(const std::string& piece, int count) {
  std::string pieces;
  for (int i = 0; i < count; ++i) pieces += piece;
  return pieces;
}

// Every frame the reader delivers from its read position to the end of the data.
std::vector<std::int16_t> readToEnd(cWavReader& reader) {
  std::vector<std::int16_t> samples;
  for (int reads = 0; reads <= kToneFrames; ++reads) {
    const bool more = reader.Read();
    samples.insert(samples.end(), reader.ReadBufferPtr(), reader.ReadBufferPtr() + reader.ReadSize() * 2);
    if (!more) return samples;
  }
  ADD_FAILURE() << "Read does not come to the end of the data";
  return samples;
}

std::vector<std::int16_t> toneFrames(int first, int count) {
  const auto tone = stereoTone(kToneFrames);
  return {tone.begin() + first * 2, tone.begin() + (first + count) * 2};
}

class WavReaderTest : public ::testing::Test {
 protected:
  QString file(const char* name, const std::string& bytes) const {
    return writeFile(folder_.filePath(QString::fromLatin1(name)), bytes);
  }
  // A reader open on the tone file, reading chunks of readFrames.
  void openTone(int readFrames = 300) {
    reader_.ReadBufferSize(readFrames);
    reader_.Filename(file("tone.wav", toneFile()));
  }

  QTemporaryDir folder_;
  cWavReader reader_;
};

// ---- Good and broken files -------------------------------------------------------------

struct FileCase {
  const char* name;
  std::function<std::string()> bytes;
  RaisedError error;  // number 0: the file opens
  int frames = 0;     // the audio the reader finds in a file that opens
};

void PrintTo(const FileCase& fileCase, std::ostream* out) { *out << fileCase.name; }

std::vector<FileCase> fileCases() {
  const auto good = [](const char* name, std::function<std::string()> bytes, int frames = kToneFrames) {
    return FileCase{name, std::move(bytes), {}, frames};
  };
  const auto broken = [](const char* name, std::function<std::string()> bytes, RaisedError error) {
    return FileCase{name, std::move(bytes), std::move(error)};
  };
  const RaisedError notStereo16Bit = readerError(1, "Only stereo 16 bit wave files supported.");
  const RaisedError notWave = readerError(3, "Not a Wave file.");
  const RaisedError noFormatChunk = readerError(4, "Unable to retrieve format chunk");
  return {
      good("Plain", toneFile),
      good("At48kHz", [] { return riff("WAVE", chunk("fmt ", formatContents(2, 16, 48000)) + chunk("data", toneBytes())); }),
      good("FloatTagWith16Bits", [] { return riff("WAVE", chunk("fmt ", formatContents(2, 16, 44100, 3)) + chunk("data", toneBytes())); }),
      good("ExtensibleFormat",
           [] {
             return riff("WAVE", chunk("fmt ", formatContents(2, 16, 44100, 0xFFFE, std::string("\x16\0", 2) + std::string(22, 'x'))) +
                                     chunk("data", toneBytes()));
           }),
      good("FormatChunkTooLarge",
           [] { return riff("WAVE", chunk("fmt ", formatContents(2, 16, 44100, 1, std::string(300, '\xAA'))) + chunk("data", toneBytes())); }),
      good("OddChunkPadding",
           [] { return riff("WAVE", chunk("LIST", "abcde") + formatChunk() + chunk("junk", "xyz") + chunk("data", toneBytes())); }),
      good("OddDataLength", [] { return riff("WAVE", formatChunk() + chunk("data", toneBytes() + 'x') + chunk("LIST", "tail")); }),
      good("ManyEmptyChunksFirst", [] { return riff("WAVE", repeated(chunk("junk", ""), 125'000) + formatChunk() + chunk("data", toneBytes())); }),
      good("LargeChunkFirst", [] { return riff("WAVE", chunk("LIST", std::string(200'001, 'x')) + formatChunk() + chunk("data", toneBytes())); }),
      good("HeaderAcrossReadBlocks", [] { return riff("WAVE", chunk("LIST", std::string(65'520, 'x')) + formatChunk() + chunk("data", toneBytes())); }),
      good("DataBeforeFormat", [] { return riff("WAVE", chunk("data", toneBytes()) + formatChunk()); }),
      good("TruncatedData", [] { return toneFile().substr(0, 44 + 1000); }, 250),
      good("UnknownDataSize", [] { return riff("WAVE", formatChunk() + chunk("data", toneBytes(), 0xFFFFFFFF)); }),
      good("EmptyData", [] { return wavFile({}); }, 0),
      broken("EightBit", [] { return riff("WAVE", chunk("fmt ", formatContents(2, 8)) + chunk("data", toneBytes())); }, notStereo16Bit),
      broken("Mono", [] { return riff("WAVE", chunk("fmt ", formatContents(1, 16)) + chunk("data", toneBytes())); }, notStereo16Bit),
      broken("FormatWithoutBits", [] { return riff("WAVE", chunk("fmt ", formatContents(2, 16).substr(0, 14)) + chunk("data", toneBytes())); },
             notStereo16Bit),
      broken("NotRiff", [] { return "RIFX" + toneFile().substr(4); }, notWave),
      broken("NotWaveForm", [] { return riff("AVI ", formatChunk() + chunk("data", toneBytes())); }, notWave),
      broken("EmptyFile", [] { return std::string(); }, notWave),
      broken("HeaderCutBeforeFormat", [] { return toneFile().substr(0, 16); }, noFormatChunk),
      broken("NoFormatChunk", [] { return riff("WAVE", chunk("data", toneBytes())); }, noFormatChunk),
      // The fields the file ends before read as 0: no 16 bits per sample.
      broken("HeaderCutInFormat", [] { return toneFile().substr(0, 30); }, notStereo16Bit),
      broken("HeaderCutBeforeData", [] { return toneFile().substr(0, 40); }, kNoFileOpen),
      broken("NoDataChunk", [] { return riff("WAVE", formatChunk()); }, kNoFileOpen),
  };
}

class WavFileTest : public WavReaderTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WavFileTest, OpensOnlyGoodFilesAndReadsTheirWholeAudio) {
  const FileCase& fileCase = GetParam();
  const QString path = file("case.wav", fileCase.bytes());
  reader_.ReadBufferSize(300);

  EXPECT_EQ(raisedBy([&] { reader_.Filename(path); }), fileCase.error);
  if (fileCase.error.number != 0) {
    EXPECT_EQ(reader_.Filename(), QString());
    EXPECT_EQ(reader_.ReadBufferPtr(), nullptr);
    EXPECT_EQ(raisedBy([&] { reader_.Read(); }), kNoFileOpen) << "a failed open leaves the reader closed";
    return;
  }
  EXPECT_EQ(reader_.Filename(), path);
  EXPECT_EQ(reader_.AudioLength(), fileCase.frames);
  EXPECT_EQ(readToEnd(reader_), toneFrames(0, fileCase.frames));
}

INSTANTIATE_TEST_SUITE_P(Files, WavFileTest, ::testing::ValuesIn(fileCases()),
                         smf_test::caseName<FileCase>);

TEST_F(WavReaderTest, MissingFileCannotBeOpened) {
  EXPECT_EQ(raisedBy([&] { reader_.Filename(folder_.filePath("missing.wav")); }), readerError(2, "Unable to open file."));
}

TEST_F(WavReaderTest, EmptyNameOpensNothingAndKeepsTheFormerName) {
  openTone();
  const QString opened = reader_.Filename();

  EXPECT_FALSE(reader_.OpenFile(QString()));
  reader_.Filename(QString());

  EXPECT_EQ(reader_.Filename(), opened);
  EXPECT_EQ(reader_.ReadBufferPtr(), nullptr);
  EXPECT_EQ(raisedBy([&] { reader_.Read(); }), kNoFileOpen);
}

TEST_F(WavReaderTest, FailedOpenKeepsTheFormerName) {
  openTone();
  const QString opened = reader_.Filename();
  EXPECT_NE(raisedBy([&] { reader_.Filename(file("mono.wav", riff("WAVE", chunk("fmt ", formatContents(1, 16))))); }).number, 0);
  EXPECT_EQ(reader_.Filename(), opened);
}

// ---- Chunks ------------------------------------------------------------------------------

struct Delivery {
  bool more;
  int frames;
  bool operator==(const Delivery&) const = default;
};

void PrintTo(const Delivery& delivery, std::ostream* out) {
  *out << "{" << (delivery.more ? "true" : "false") << ", " << delivery.frames << "}";
}

struct ChunkCase {
  const char* name;
  int frames;
  std::vector<Delivery> deliveries;  // Read's result and ReadSize, read by read
};

class WavChunkTest : public WavReaderTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(WavChunkTest, ReadReportsTheLastChunkWithFalse) {
  constexpr int kReadFrames = 100;
  const ChunkCase& chunkCase = GetParam();
  reader_.ReadBufferSize(kReadFrames);
  reader_.Filename(file("chunks.wav", wavFile(stereoTone(chunkCase.frames))));

  std::vector<Delivery> deliveries;
  for (bool more = true; more && deliveries.size() <= chunkCase.deliveries.size();) {
    more = reader_.Read();
    deliveries.push_back({more, reader_.ReadSize()});
    if (more) {
      EXPECT_EQ(reader_.BufferStartPosition(), static_cast<int>(deliveries.size()) * kReadFrames * 4);
    }
  }
  EXPECT_EQ(deliveries, chunkCase.deliveries);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WavChunkTest,
                         ::testing::Values(ChunkCase{"NoData", 0, {{false, 0}}},
                                           ChunkCase{"ShorterThanOneChunk", 30, {{false, 30}}},
                                           ChunkCase{"ExactlyTwoChunks", 200, {{true, 100}, {false, 100}}},
                                           ChunkCase{"OneAndAHalfChunks", 150, {{true, 100}, {false, 50}}}),
                         smf_test::caseName<ChunkCase>);

// ---- Read size ---------------------------------------------------------------------------

TEST_F(WavReaderTest, ReadSizeIsRefusedWhileAFileIsOpen) {
  EXPECT_EQ(reader_.ReadBufferSize(), 32768);
  openTone(300);
  EXPECT_EQ(raisedBy([&] { reader_.ReadBufferSize(50); }),
            readerError(9, "Cannot change buffer size whilst a file is open."));
  EXPECT_EQ(reader_.ReadBufferSize(), 300);
}

TEST_F(WavReaderTest, ReadSizeMustHoldAFrameAndFitThirtyTwoBits) {
  EXPECT_EQ(raisedBy([&] { reader_.ReadBufferSize(0); }), (RaisedError{380, sourceOf("cWavePlayer"), "Invalid property value"}));
  EXPECT_EQ(raisedBy([&] { reader_.ReadBufferSize(0x20000000); }), (RaisedError{6, sourceOf("cWavePlayer"), "Overflow"}));
  EXPECT_EQ(reader_.ReadBufferSize(), 32768);
}

// ---- Seeking -----------------------------------------------------------------------------

TEST_F(WavReaderTest, SeekAbsoluteReachesEveryFrameUpToTheEnd) {
  openTone();
  reader_.SeekAbsolute(700);
  EXPECT_EQ(readToEnd(reader_), toneFrames(700, 300));

  reader_.SeekAbsolute(kToneFrames);
  EXPECT_FALSE(reader_.Read());
  EXPECT_EQ(raisedBy([&] { reader_.SeekAbsolute(-1); }), kOutOfRange);
  EXPECT_EQ(raisedBy([&] { reader_.SeekAbsolute(kToneFrames + 1); }), kOutOfRange);
  EXPECT_EQ(raisedBy([&] { reader_.SeekAbsolute(0x40000000); }), (RaisedError{6, sourceOf("cWavePlayer"), "Overflow"}));
}

TEST_F(WavReaderTest, SeekRelativeStaysWithinTheAudio) {
  openTone();
  ASSERT_TRUE(reader_.Read());

  EXPECT_EQ(raisedBy([&] { reader_.SeekRelative(-301); }), kOutOfRange);
  EXPECT_EQ(raisedBy([&] { reader_.SeekRelative(kToneFrames - 300 + 1); }), kOutOfRange);
  EXPECT_EQ(reader_.BufferStartPosition(), 1200) << "a refused seek leaves the position";

  reader_.SeekRelative(-100);
  EXPECT_EQ(readToEnd(reader_), toneFrames(200, 800));
  reader_.SeekRelative(-kToneFrames);
  EXPECT_EQ(reader_.BufferStartPosition(), 0);
}

TEST_F(WavReaderTest, SeekingNeedsAnOpenFile) {
  EXPECT_EQ(raisedBy([&] { reader_.SeekAbsolute(0); }), kNoFileOpen);
  EXPECT_EQ(raisedBy([&] { reader_.SeekRelative(0); }), kNoFileOpen);
}

TEST_F(WavReaderTest, CloseFileEndsReadingAndAllowsANewReadSize) {
  openTone();
  reader_.CloseFile();
  reader_.CloseFile();
  EXPECT_EQ(reader_.ReadBufferPtr(), nullptr);
  EXPECT_EQ(reader_.ReadSize(), 0);
  EXPECT_EQ(raisedBy([&] { reader_.Read(); }), kNoFileOpen);
  reader_.ReadBufferSize(64);
  EXPECT_EQ(reader_.ReadBufferSize(), 64);
}

}  // namespace
}  // namespace encoder_test
