// A render of a real song against FluidSynth's own render of it with the same SoundFont.

#include "tests/audio/engine_fixture.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_paths.h"

#include <QFile>

namespace audio_test {
namespace {

constexpr auto kGmFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// sox's RMS level (dB) and length (seconds) of a WAV file.
std::pair<double, double> soxLevelAndLength(const QString& wav) {
  const QByteArray info = testing_support::runTool(QStringLiteral("soxi"), {QStringLiteral("-D"), wav});
  // sox prints its statistics on standard error, which runTool does not give.
  const QByteArray level = testing_support::runPython(
      QStringLiteral("import subprocess, sys\n"
                     "r = subprocess.run(['sox', sys.argv[1], '-n', 'stats'], capture_output=True, text=True)\n"
                     "print([l.split()[-1] for l in r.stderr.splitlines() if l.startswith('RMS lev dB')][0])\n"),
      {wav});
  return {level.trimmed().toDouble(), info.trimmed().toDouble()};
}

void writeWav(const QString& path, const Samples& samples) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto u32 = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [](std::uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
  file.write("RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(kRate) + u32(kRate * 4) +
             u16(4) + u16(16) + "data" + u32(dataBytes));
  file.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class FluidSynthComparison : public EngineTest {};

TEST_F(FluidSynthComparison, ARealSongHasFluidSynthsLengthAndLoudness) {
  if (!QFile::exists(QString::fromLatin1(kGmFont))) GTEST_SKIP() << "no GM SoundFont installed";
  const QString song = testing_support::testDataFile(QStringLiteral("mozart_konigdernacht.mid"));
  const HSOUNDFONT font = BASS_MIDI_FontInit(kGmFont, 0);
  ASSERT_NE(font, 0U);
  useFonts({font});
  const QString ours = scratchPath(QStringLiteral("ours.wav"));
  writeWav(ours, renderAll(openDecoding(song)));
  BASS_MIDI_FontFree(font);
  const QString theirs = scratchPath(QStringLiteral("theirs.wav"));
  testing_support::runTool(QStringLiteral("fluidsynth"), {QStringLiteral("-ni"), QStringLiteral("-F"), theirs,
                                                          QStringLiteral("-r"), QStringLiteral("44100"),
                                                          QString::fromLatin1(kGmFont), song});
  const auto [ourLevel, ourLength] = soxLevelAndLength(ours);
  const auto [theirLevel, theirLength] = soxLevelAndLength(theirs);
  // FluidSynth's player goes on for a few silent seconds after the song's end; ours ends there.
  EXPECT_GE(theirLength, ourLength);
  EXPECT_LT(theirLength, ourLength + 5.0);
  EXPECT_NEAR(ourLevel, theirLevel, 1.0);
}

}  // namespace
}  // namespace audio_test
