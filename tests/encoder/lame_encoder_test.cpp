// The encoder class over a fake library: the chunks it hands over, its progress events,
// cancelling, its configuration record and every numbered error that can leave Encode.

#include "encoder/c_lame_encoder.h"

#include "tests/encoder/fake_library.h"
#include "tests/encoder/numbered_error_check.h"
#include "tests/encoder/open_files.h"
#include "tests/encoder/pieces_source.h"
#include "tests/encoder/wav_fixture.h"
#include "tests/smf/test_names.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace encoder_test {
namespace {

using encoder::cLameEncoder;

struct Event {
  std::int32_t done;
  std::int32_t total;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& event, std::ostream* out) { *out << "(" << event.done << ", " << event.total << ")"; }

// What a complete run over the fake library writes: each chunk's bytes and the flush appended,
// the header frame over the first bytes.
QByteArray completeFakeMp3(int frames) {
  QByteArray bytes = QByteArray(frames * 2, 'c') + "ZZZ";
  return bytes.replace(0, 2, "HH");
}

// The names the encoder is given; a case may change them or the files before the run.
struct RunFiles {
  QString wav;
  QString mp3;
};

class LameEncoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = {folder_.filePath("in.wav"), folder_.filePath("out.mp3")};
    writeTone(12);  // three chunks of the fake library
    encoder_.Progress = [this](std::int32_t done, std::int32_t total, bool& cancel) {
      events_.push_back({done, total});
      if (static_cast<int>(events_.size()) == cancelAtEvent_) cancel = true;
    };
  }

  void writeTone(int frames) { writeFile(files_.wav, wavFile(stereoTone(frames))); }

  RaisedError encode() {
    encoder_.WavFile(files_.wav);
    encoder_.Mp3File(files_.mp3);
    return raisedBy([&] { encoder_.Encode(); });
  }

  QByteArray mp3Contents() const {
    QFile file(files_.mp3);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  QTemporaryDir folder_;
  RunFiles files_;
  FakeLibrary library_;
  cLameEncoder encoder_;  // after the library: it may still close a stream when destroyed
  std::vector<Event> events_;
  int cancelAtEvent_ = 0;
};

// ---- Chunks and progress -----------------------------------------------------------------

struct ChunkCase {
  const char* name;
  int frames;
  std::vector<std::uint32_t> chunks;  // samples per beEncodeChunk
  std::vector<Event> events;
};

class EncoderChunkTest : public LameEncoderTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(EncoderChunkTest, HandsOverWholeChunksAndTheRestAndReportsProgress) {
  const ChunkCase& chunkCase = GetParam();
  writeTone(chunkCase.frames);

  EXPECT_EQ(encode(), RaisedError{});

  EXPECT_EQ(library_.chunkSampleCounts, chunkCase.chunks);
  EXPECT_EQ(events_, chunkCase.events);
  EXPECT_EQ(library_.closedStreams, std::vector<HBE_STREAM>{7});
  EXPECT_EQ(mp3Contents(), completeFakeMp3(chunkCase.frames));
  EXPECT_FALSE(isOpenInThisProcess(files_.mp3));
}

TEST_P(EncoderChunkTest, AudioStreamedInPiecesIsHandedOverInTheSameChunks) {
  const ChunkCase& chunkCase = GetParam();
  PiecesSource source(sampleBytes(stereoTone(chunkCase.frames)), 3);
  encoder_.Mp3File(files_.mp3);
  EXPECT_EQ(raisedBy([&] { encoder_.EncodeStream(source); }), RaisedError{});

  EXPECT_EQ(library_.chunkSampleCounts, chunkCase.chunks);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(mp3Contents(), completeFakeMp3(chunkCase.frames));
  EXPECT_FALSE(isOpenInThisProcess(files_.mp3));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EncoderChunkTest,
    ::testing::Values(ChunkCase{"ShorterThanOneChunk", 3, {6}, {{6, 6}}},
                      ChunkCase{"ExactlyThreeChunks", 12, {8, 8, 8}, {{8, 24}, {16, 24}, {24, 24}}},
                      ChunkCase{"TwoAndAHalfChunks", 10, {8, 8, 4}, {{8, 20}, {16, 20}, {20, 20}}}),
    smf_test::caseName<ChunkCase>);

TEST_F(LameEncoderTest, CancelInTheFirstEventDeletesTheFileQuietly) {
  cancelAtEvent_ = 1;
  EXPECT_EQ(encode(), RaisedError{});
  EXPECT_EQ(events_, (std::vector<Event>{{8, 24}}));
  EXPECT_EQ(library_.chunkSampleCounts, std::vector<std::uint32_t>{8});
  EXPECT_FALSE(QFile::exists(files_.mp3));
  EXPECT_EQ(library_.closedStreams, std::vector<HBE_STREAM>{7});
}

TEST_F(LameEncoderTest, CancelInTheFinalEventStillDeletesTheFile) {
  cancelAtEvent_ = 3;
  EXPECT_EQ(encode(), RaisedError{});
  EXPECT_EQ(events_.size(), 3u);
  EXPECT_FALSE(QFile::exists(files_.mp3));
}

TEST_F(LameEncoderTest, TwoRunsMakeTwoCompleteFilesWithTheSameRecord) {
  EXPECT_EQ(encode(), RaisedError{});
  const QByteArray first = mp3Contents();
  files_.mp3 = folder_.filePath("second.mp3");
  EXPECT_EQ(encode(), RaisedError{});

  EXPECT_EQ(mp3Contents(), first);
  ASSERT_EQ(library_.configs.size(), 2u);
  EXPECT_EQ(std::memcmp(&library_.configs[0], &library_.configs[1], sizeof(BE_CONFIG)), 0);
  EXPECT_EQ(library_.closedStreams, (std::vector<HBE_STREAM>{7, 7}));
}

// ---- Configuration record ----------------------------------------------------------------

std::uint32_t fieldAt(const BE_CONFIG& config, int offset) {
  return qFromLittleEndian<std::uint32_t>(reinterpret_cast<const char*>(&config) + offset);
}

TEST_F(LameEncoderTest, RecordHoldsTheDefaultsAndTheFourSettings) {
  encode();
  encoder_.EncodingPreset(6);
  encoder_.BitRate(192);
  encoder_.SampleRate(48000);
  encoder_.OutputMode(3);
  encode();
  ASSERT_EQ(library_.configs.size(), 2u);

  // offset -> value; every other byte of the 331 is 0
  const std::map<int, std::uint32_t> defaults = {{0, 256}, {4, 1},  {8, 331},  {12, 44100}, {20, 1},
                                                 {24, 128}, {32, 4}, {36, 1}, {60, 1},     {64, 1}, {84, 1}};
  std::map<int, std::uint32_t> changed = defaults;
  changed[32] = 6;
  changed[24] = 192;
  changed[12] = 48000;
  changed[20] = 3;
  for (const auto& [config, expected] : {std::pair{library_.configs[0], defaults}, std::pair{library_.configs[1], changed}}) {
    for (int offset = 0; offset + 4 <= 92; offset += 4) {
      const auto it = expected.find(offset);
      EXPECT_EQ(fieldAt(config, offset), it == expected.end() ? 0u : it->second) << "offset " << offset;
    }
    const auto* tail = reinterpret_cast<const std::uint8_t*>(&config) + 92;
    EXPECT_TRUE(std::all_of(tail, tail + 239, [](std::uint8_t byte) { return byte == 0; }));
  }
  EXPECT_EQ(encoder_.EncodingPreset(), 6);
  EXPECT_EQ(encoder_.BitRate(), 192);
  EXPECT_EQ(encoder_.SampleRate(), 48000);
  EXPECT_EQ(encoder_.OutputMode(), 3);
}

TEST_F(LameEncoderTest, FileNamesAreTakenOnlyWhereTheyFit) {
  const QString hidden = writeFile(folder_.filePath(".hidden.wav"), wavFile(stereoTone(4)));
  encoder_.WavFile(files_.wav);
  encoder_.WavFile(folder_.filePath("missing.wav"));
  encoder_.WavFile(hidden);
  encoder_.WavFile(folder_.path());
  EXPECT_EQ(encoder_.WavFile(), files_.wav);

  encoder_.Mp3File(files_.mp3);
  encoder_.Mp3File(files_.wav);
  EXPECT_EQ(encoder_.Mp3File(), files_.mp3);
}

// ---- Numbered errors ---------------------------------------------------------------------

RaisedError encoderError(std::int32_t code, const char* procedure, const char* message) {
  return {29770 + code, sourceOf(procedure), QString::fromLatin1(message)};
}

struct InitCase {
  BE_ERR result;
  const char* message;
};

class EncoderInitTest : public LameEncoderTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(EncoderInitTest, RefusedConfigurationTouchesNoFile) {
  library_.initResult = GetParam().result;
  EXPECT_EQ(encode(), encoderError(static_cast<std::int32_t>(GetParam().result), "lameInit", GetParam().message));
  EXPECT_FALSE(QFile::exists(files_.mp3));
  EXPECT_TRUE(library_.chunkSampleCounts.empty());
  EXPECT_TRUE(library_.closedStreams.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, EncoderInitTest,
                         ::testing::Values(InitCase{1, "Invalid Format"}, InitCase{2, "Invalid Format Parameters"},
                                           InitCase{3, "Out of LAME handles"}, InitCase{4, "LAME handle is invalid"},
                                           InitCase{5, "Buffer is too small"}, InitCase{9, ""}));

enum class Mp3Left { None, Empty, Partial, Complete };

struct RunFailure {
  const char* name;
  std::function<void(FakeLibrary&, RunFiles&)> arrange;
  RaisedError error;
  Mp3Left mp3;
  bool streamOpened = true;
};

void PrintTo(const RunFailure& failure, std::ostream* out) { *out << failure.name; }

std::vector<RunFailure> runFailures() {
  const auto convert = [](std::int32_t number, const char* message) {
    return RaisedError{number, sourceOf("lameConvert"), QString::fromLatin1(message)};
  };
  return {
      {"LibraryOpensNoStream", [](FakeLibrary& l, RunFiles&) { l.handle = 0; },
       convert(29771, "Lame engine not initialised"), Mp3Left::None, false},
      {"ChunkRefused",
       [](FakeLibrary& l, RunFiles&) {
         l.failingChunk = 2;
         l.encodeFailure = BE_ERR_BUFFER_TOO_SMALL;
       },
       convert(29775, "Buffer is too small"), Mp3Left::Partial},
      {"UnknownLibraryResult",
       [](FakeLibrary& l, RunFiles&) {
         l.failingChunk = 1;
         l.encodeFailure = 42;
       },
       convert(29812, ""), Mp3Left::Empty},
      {"FlushRefused", [](FakeLibrary& l, RunFiles&) { l.deinitResult = BE_ERR_INVALID_HANDLE; },
       convert(29774, "LAME handle is invalid"), Mp3Left::Partial},
      {"HeaderFrameRefused", [](FakeLibrary& l, RunFiles&) { l.infoTagResult = BE_ERR_BUFFER_TOO_SMALL; },
       convert(29775, "Buffer is too small"), Mp3Left::Partial},
      {"CloseRefused", [](FakeLibrary& l, RunFiles&) { l.closeResult = BE_ERR_INVALID_HANDLE; },
       convert(29774, "LAME handle is invalid"), Mp3Left::Complete},
      {"OutputBeyondTheBuffer", [](FakeLibrary& l, RunFiles&) { l.producedPerChunk = 65; },
       convert(29873, "Cannot write more data than is available in the buffer"), Mp3Left::Empty},
      {"NoReadSize", [](FakeLibrary& l, RunFiles&) { l.chunkSamples = 0; }, convert(380, "Invalid property value"),
       Mp3Left::None},
      {"MonoWav",
       [](FakeLibrary&, RunFiles& files) {
         writeFile(files.wav, riff("WAVE", chunk("fmt ", formatContents(1, 16)) + chunk("data", "abcd")));
       },
       convert(29671, "Only stereo 16 bit wave files supported."), Mp3Left::None},
      {"NoWavName", [](FakeLibrary&, RunFiles& files) { files.wav.clear(); }, convert(29676, "No Wave File Open"),
       Mp3Left::Empty},
      {"Mp3FolderMissing", [](FakeLibrary&, RunFiles& files) { files.mp3 += "/missing/out.mp3"; },
       convert(29872, "Unable to open file for writing"), Mp3Left::None},
  };
}

class EncoderRunFailureTest : public LameEncoderTest, public ::testing::WithParamInterface<RunFailure> {};

TEST_P(EncoderRunFailureTest, ReachesTheCallerWithItsNumberAfterEverythingWasReleased) {
  const RunFailure& failure = GetParam();
  failure.arrange(library_, files_);

  EXPECT_EQ(encode(), failure.error);

  EXPECT_EQ(library_.closedStreams, failure.streamOpened ? std::vector<HBE_STREAM>{7} : std::vector<HBE_STREAM>{});
  EXPECT_FALSE(isOpenInThisProcess(files_.mp3));
  const qint64 size = QFile::exists(files_.mp3) ? QFileInfo(files_.mp3).size() : -1;
  switch (failure.mp3) {
    case Mp3Left::None: EXPECT_EQ(size, -1); break;
    case Mp3Left::Empty: EXPECT_EQ(size, 0); break;
    case Mp3Left::Partial: EXPECT_GT(size, 0); break;
    case Mp3Left::Complete: EXPECT_EQ(mp3Contents(), completeFakeMp3(12)); break;
  }
  if (size >= 0) {
    EXPECT_TRUE(QFile::remove(files_.mp3)) << "the caller can delete what was written";
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, EncoderRunFailureTest, ::testing::ValuesIn(runFailures()),
                         smf_test::caseName<RunFailure>);

}  // namespace
}  // namespace encoder_test
