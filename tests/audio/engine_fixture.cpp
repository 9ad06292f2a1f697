/*
 * Builds small SoundFonts and songs in a scratch folder, opens them as streams whose sound the
 * test pulls itself, and measures that sound. A test usually loads a font, makes it the default
 * list, opens a song, renders it to 16-bit samples, cuts out one channel for a span of time and
 * takes its level or the level of one tone. The fixture remembers the fonts it loaded, because the
 * engine's state outlives a single test and has to be put back in TearDown.
 */
#include "tests/audio/engine_fixture.h"

#include "platform/audio/device_choice.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace audio_test {

using testing_support::Sf2Builder;
using testing_support::Waveform;

void EngineTest::SetUp() { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 50.0); }

void EngineTest::TearDown() {
  // The device goes first, then the fonts, then the default list. A failed load leaves a 0 in
  // fonts_, and freeing 0 is merely refused.
  BASS_Free();
  for (const HSOUNDFONT font : fonts_) BASS_MIDI_FontFree(font);
  BASS_MIDI_StreamSetFonts(0, nullptr, 0);
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
}

HSOUNDFONT EngineTest::loadFont(const Sf2Builder& builder, const QString& name) {
  const QString path = scratchPath(name);
  builder.writeTo(path);
  const HSOUNDFONT font = BASS_MIDI_FontInit(path.toUtf8().constData(), 0);
  EXPECT_NE(font, 0U) << "error " << BASS_ErrorGetCode();
  fonts_.push_back(font);
  return font;
}

HSOUNDFONT EngineTest::loadStandardFont() {
  return loadFont(Sf2Builder("Standard")
                      .preset(0, "Sine", Waveform::Sine)
                      .preset(1, "Square", Waveform::Square)
                      .drumKit(0, "Noise Kit", Waveform::Noise),
                  QStringLiteral("standard.sf2"));
}

void EngineTest::useFonts(std::initializer_list<HSOUNDFONT> fonts) {
  std::vector<BASS_MIDI_FONT> list;
  for (const HSOUNDFONT font : fonts) list.push_back({font, -1, 0});
  ASSERT_TRUE(BASS_MIDI_StreamSetFonts(0, list.data(), static_cast<DWORD>(list.size())));
}

QString EngineTest::saveSong(const testing_support::MidiFixture& song, const QString& name) {
  return song.save(scratchPath(name));
}

HSTREAM EngineTest::openDecoding(const QString& path, DWORD flags) {
  const QByteArray utf8 = path.toUtf8();
  // The decode flag is added to whatever the caller passes, so the stream advances only as its
  // data is read, and the render does not depend on the clock.
  const HSTREAM stream = BASS_MIDI_StreamCreateFile(kFalse, utf8.constData(), 0, 0, flags | BASS_STREAM_DECODE, kRate);
  EXPECT_NE(stream, 0U) << "error " << BASS_ErrorGetCode();
  return stream;
}

HSTREAM EngineTest::openDecoding(const testing_support::MidiFixture& song, DWORD flags) {
  // The file name is fixed, so a second song opened this way in one test overwrites the first
  // one's file.
  return openDecoding(saveSong(song, QStringLiteral("song.mid")), flags);
}

Samples renderAll(HSTREAM stream, DWORD blockBytes) {
  Samples all;
  // Sizes are in bytes but the buffer holds 16-bit samples: 20000 bytes are 10000 samples, or 5000
  // stereo frames.
  Samples block(blockBytes / 2);
  while (true) {
    const DWORD got = BASS_ChannelGetData(stream, block.data(), blockBytes);
    // This value is the engine's error return and also marks the end of the stream, so a bad
    // handle gives an empty result rather than a failure here.
    if (got == 0xFFFFFFFF) break;
    // The last block may be shorter than asked for, so only the part that was filled is kept.
    all.insert(all.end(), block.begin(), block.begin() + got / 2);
  }
  return all;
}

std::vector<float> channelOf(const Samples& samples, int channel, double fromSeconds, double toSeconds) {
  const auto frames = samples.size() / 2;
  // Times past the end are clamped to the last frame, which gives a short or empty signal. At 0.5
  // seconds the frame is 22050, whose left sample has index 44100.
  const auto from = std::min(frames, static_cast<std::size_t>(fromSeconds * kRate));
  const auto to = std::min(frames, static_cast<std::size_t>(toSeconds * kRate));
  std::vector<float> signal;
  for (std::size_t frame = from; frame < to; ++frame) {
    signal.push_back(static_cast<float>(samples[frame * 2 + static_cast<std::size_t>(channel)]) / 32768.0F);
  }
  return signal;
}

double rmsDb(const std::vector<float>& signal) {
  if (signal.empty()) return -200.0;
  const double power = std::accumulate(signal.begin(), signal.end(), 0.0,
                                       [](double sum, float sample) { return sum + double{sample} * sample; });
  // The small term keeps the logarithm finite: pure silence gives -200 dB, the same as an empty
  // signal. A full-scale sine has a mean power of 0.5 and so reads about -3 dB.
  return 10.0 * std::log10(power / static_cast<double>(signal.size()) + 1e-20);
}

double toneDb(const std::vector<float>& signal, double frequency) {
  const double omega = 2.0 * std::numbers::pi * frequency / kRate;
  double real = 0;
  double imaginary = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // A Hann window keeps the neighbouring tones out.
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                  static_cast<double>(signal.size()));
    real += signal[i] * window * std::cos(omega * static_cast<double>(i));
    imaginary += signal[i] * window * std::sin(omega * static_cast<double>(i));
  }
  // A sine of amplitude A correlates to A / 2 per sample, and the window's mean of 0.5 halves that
  // again, so the factor 4 restores A. A full-scale sine thus reads 0 dB here, not -3 as in rmsDb.
  const double amplitude = 4.0 * std::hypot(real, imaginary) / static_cast<double>(signal.size());
  return 20.0 * std::log10(amplitude + 1e-12);
}

testing_support::MidiFixture heldNote(int channel, int program, int key, double seconds) {
  // At 120 bpm there are two quarter notes a second, each of 480 ticks, so half a second is 480
  // ticks.
  const auto ticks = static_cast<std::uint32_t>(seconds * 2 * 480);
  const auto ch = static_cast<std::uint8_t>(channel);
  testing_support::MidiFixture song(480);
  song.track().at(0).programChange(ch, static_cast<std::uint8_t>(program)).noteOn(ch, static_cast<std::uint8_t>(key), 100);
  song.after(ticks).noteOff(ch, static_cast<std::uint8_t>(key));
  return song;
}

}  // namespace audio_test
