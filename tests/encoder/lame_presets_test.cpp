// The encoder over the real library, checked by outside decoders: every code of the converter's
// preset list gives a file that mpg123 decodes to the input's exact length, with the MPEG
// version, rate, channel mode and bit-rate mode the preset stands for.

#include "encoder/c_lame_encoder.h"

#include "tests/encoder/numbered_error_check.h"
#include "tests/encoder/pieces_source.h"
#include "tests/encoder/wav_fixture.h"
#include "tests/smf/test_names.h"
#include "tests/support/outside_tools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace encoder_test {
namespace {

using testing_support::runPython;
using testing_support::runTool;

constexpr int kInputRate = 44100;

struct StreamFacts {
  double mpegVersion = 0;
  int sampleRate = 0;
  std::string mode;         // "stereo", "joint stereo", "dual channel", "mono"
  std::string bitrateMode;  // "CBR", "VBR", "ABR" from the LAME header
  int bitRate = 0;      // bit/s, as ffprobe reads the stream
  int channels = 0;
  double seconds = 0;   // ffprobe's duration
};

// mutagen for what ffprobe does not tell (MPEG version, channel mode, the LAME header's
// bit-rate mode), ffprobe for the stream as players open it.
StreamFacts factsOf(const QString& path) {
  const QJsonObject mpeg = QJsonDocument::fromJson(runPython(QStringLiteral(R"(
import sys, json, mutagen.mp3
info = mutagen.mp3.MP3(sys.argv[1]).info
modes = ["stereo", "joint stereo", "dual channel", "mono"]
print(json.dumps({"version": info.version, "mode": modes[info.mode],
                  "bitrate_mode": str(info.bitrate_mode).split(".")[-1]}))
)"),
                                                                      {path}))
                                .object();
  const QJsonObject probe = QJsonDocument::fromJson(runTool(QStringLiteral("ffprobe"),
                                                            {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                             "stream=sample_rate,channels,bit_rate,duration", "-of",
                                                             "json", path}))
                                .object();
  const QJsonObject stream = probe[u"streams"].toArray().at(0).toObject();
  return {mpeg[u"version"].toDouble(),        stream[u"sample_rate"].toString().toInt(),
          mpeg[u"mode"].toString().toStdString(), mpeg[u"bitrate_mode"].toString().toStdString(),
          stream[u"bit_rate"].toString().toInt(), stream[u"channels"].toInt(),
          stream[u"duration"].toString().toDouble()};
}

// Frames mpg123 decodes, with its gapless handling of the LAME header (encoder delay and padding).
qint64 decodedFrames(const QString& path, int channels) {
  return runTool(QStringLiteral("mpg123"), {"-q", "-s", path}).size() / (2 * channels);
}

class RealEncoderTest : public ::testing::Test {
 protected:
  QString encode(const std::vector<std::int16_t>& samples, std::int32_t preset, std::int32_t bitRate = 128) {
    const QString wav = writeFile(folder_.filePath("in.wav"), wavFile(samples));
    const QString mp3 = folder_.filePath(QStringLiteral("out%1.mp3").arg(++runs_));
    encoder_.EncodingPreset(preset);
    encoder_.BitRate(bitRate);
    encoder_.WavFile(wav);
    encoder_.Mp3File(mp3);
    EXPECT_EQ(raisedBy([&] { encoder_.Encode(); }), RaisedError{});
    return mp3;
  }

  QTemporaryDir folder_;
  encoder::cLameEncoder encoder_;
  int runs_ = 0;
};

struct PresetCase {
  const char* name;
  std::int32_t code;
  int sampleRate;
  const char* mode;
  const char* bitrateMode;
  int cbrKbps = 0;  // the constant rate, for CBR
  std::int32_t bitRate = 128;
};

void PrintTo(const PresetCase& preset, std::ostream* out) { *out << preset.name << " (" << preset.code << ")"; }

class PresetTest : public RealEncoderTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, DecodesToTheInputLengthWithThePresetsStream) {
  const PresetCase& preset = GetParam();
  constexpr int kFrames = 2 * kInputRate;
  const QString mp3 = encode(stereoTone(kFrames), preset.code, preset.bitRate);

  const StreamFacts facts = factsOf(mp3);
  EXPECT_EQ(facts.mpegVersion, 1.0);
  EXPECT_EQ(facts.sampleRate, preset.sampleRate);
  EXPECT_EQ(facts.mode, preset.mode);
  EXPECT_EQ(facts.bitrateMode, preset.bitrateMode);
  if (preset.cbrKbps != 0) {
    EXPECT_EQ(facts.bitRate, preset.cbrKbps * 1000);
  }
  EXPECT_EQ(decodedFrames(mp3, facts.channels), qint64{kFrames} * preset.sampleRate / kInputRate);
}

// The converter's preset list, in its order.
INSTANTIATE_TEST_SUITE_P(
    PresetList, PresetTest,
    ::testing::Values(PresetCase{"Defaults", -1, 44100, "joint stereo", "CBR", 128},
                      PresetCase{"VoiceQuality", 3, 32000, "mono", "ABR"},
                      PresetCase{"R3MixQuality", 4, 44100, "joint stereo", "VBR"},
                      PresetCase{"Standard", 6, 44100, "joint stereo", "VBR"},
                      PresetCase{"StandardFast", 7, 44100, "joint stereo", "VBR"},
                      PresetCase{"Extreme", 8, 44100, "joint stereo", "VBR"},
                      PresetCase{"ExtremeFast", 9, 44100, "joint stereo", "VBR"},
                      PresetCase{"Insane", 10, 44100, "joint stereo", "CBR", 320},
                      PresetCase{"NormalQuality", 0, 44100, "joint stereo", "CBR", 128},
                      PresetCase{"LowQuality", 1, 44100, "joint stereo", "CBR", 128},
                      PresetCase{"MediumQuality", 13, 44100, "joint stereo", "VBR"},
                      PresetCase{"MediumFast", 14, 44100, "joint stereo", "VBR"},
                      PresetCase{"HighQuality", 2, 44100, "joint stereo", "CBR", 128},
                      PresetCase{"VeryHighQuality", 5, 44100, "joint stereo", "CBR", 128},
                      PresetCase{"AbrAtTheChosenBitRate", 11, 44100, "joint stereo", "ABR", 0, 192},
                      PresetCase{"CbrAtTheChosenBitRate", 12, 44100, "joint stereo", "CBR", 192, 192}),
    smf_test::caseName<PresetCase>);

TEST_F(RealEncoderTest, VariableRateFileShowsItsTrueLength) {
  // Quiet tone, then noise: the bit rate of the first frames says nothing about the whole file.
  constexpr int kHalf = 4 * kInputRate;
  std::vector<std::int16_t> samples = stereoTone(kHalf);
  const std::vector<std::int16_t> noise = stereoNoise(kHalf);
  samples.insert(samples.end(), noise.begin(), noise.end());

  const QString mp3 = encode(samples, 6);

  const StreamFacts facts = factsOf(mp3);
  EXPECT_EQ(facts.bitrateMode, "VBR");
  EXPECT_NEAR(facts.seconds, 8.0, 0.06);
  EXPECT_EQ(decodedFrames(mp3, facts.channels), 2 * kHalf);
}

TEST_F(RealEncoderTest, OutputModeCountsOnlyBelowTheLamePresets) {
  struct ModeCase {
    std::int32_t preset;
    std::int32_t outputMode;
    const char* mode;
  };
  for (const ModeCase& mode : {ModeCase{0, 3, "mono"}, ModeCase{0, 0, "stereo"}, ModeCase{6, 3, "joint stereo"}}) {
    encoder_.OutputMode(mode.outputMode);
    const QString mp3 = encode(stereoTone(kInputRate / 2), mode.preset);
    EXPECT_EQ(factsOf(mp3).mode, mode.mode) << "preset " << mode.preset << ", output mode " << mode.outputMode;
  }
}

TEST_F(RealEncoderTest, AudioStreamedInPiecesGivesTheSameFileAsItsWavFile) {
  const std::vector<std::int16_t> samples = stereoTone(3 * kInputRate + 123);
  for (const std::int32_t preset : {6, 12}) {
    QFile fromWav(encode(samples, preset, 192));
    const QString streamed = folder_.filePath(QStringLiteral("streamed%1.mp3").arg(preset));
    PiecesSource source(sampleBytes(samples), 20000);
    encoder_.Mp3File(streamed);
    EXPECT_EQ(raisedBy([&] { encoder_.EncodeStream(source); }), RaisedError{});
    QFile fromStream(streamed);
    ASSERT_TRUE(fromWav.open(QIODevice::ReadOnly) && fromStream.open(QIODevice::ReadOnly));
    const QByteArray expected = fromWav.readAll();
    EXPECT_GT(expected.size(), 0);
    EXPECT_TRUE(fromStream.readAll() == expected) << "preset " << preset;
  }
}

TEST_F(RealEncoderTest, LibraryRefusesAnUnknownPreset) {
  encoder_.EncodingPreset(15);
  encoder_.WavFile(writeFile(folder_.filePath("in.wav"), wavFile(stereoTone(10))));
  encoder_.Mp3File(folder_.filePath("out.mp3"));
  EXPECT_EQ(raisedBy([&] { encoder_.Encode(); }),
            (RaisedError{29772, sourceOf("lameInit"), QStringLiteral("Invalid Format Parameters")}));
}

}  // namespace
}  // namespace encoder_test
