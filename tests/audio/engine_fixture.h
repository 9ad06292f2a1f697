#pragma once
// What the audio engine's tests share: a scratch folder, generated SoundFonts and songs,
// streams that are freed after each test, whole renders, and measurements of rendered sound.

#include "platform/audio/bassmidi.h"
#include "tests/support/midi_fixture.h"
#include "tests/support/sf2_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace audio_test {

constexpr DWORD kRate = 44100;

// Interleaved 16-bit stereo.
using Samples = std::vector<std::int16_t>;

class EngineTest : public testing::Test {
 protected:
  // Playing streams run on the silent device, 50 times faster than real time.
  void SetUp() override;
  // Frees the device, every stream, the fonts the test loaded and the default font list.
  void TearDown() override;

  QString scratchPath(const QString& name) const { return dir_.filePath(name); }
  // Writes and loads the font; a failure fails the test.
  HSOUNDFONT loadFont(const testing_support::Sf2Builder& builder, const QString& name);
  // A font with a sine preset 0, a square preset 1 and a noise drum kit 0.
  HSOUNDFONT loadStandardFont();
  // Makes the fonts the default list, each with every preset, in this order.
  void useFonts(std::initializer_list<HSOUNDFONT> fonts);

  QString saveSong(const testing_support::MidiFixture& song, const QString& name);
  // A decoding stream of the song at 44100 Hz; a failure fails the test.
  HSTREAM openDecoding(const QString& path, DWORD flags = 0);
  HSTREAM openDecoding(const testing_support::MidiFixture& song, DWORD flags = 0);

 private:
  QTemporaryDir dir_;
  std::vector<HSOUNDFONT> fonts_;
};

// Everything the decoding stream has left, read in blocks of blockBytes.
Samples renderAll(HSTREAM stream, DWORD blockBytes = 20000);

// One channel (0 left, 1 right) of the frames from one time to another, as floats at full scale 1.
std::vector<float> channelOf(const Samples& samples, int channel, double fromSeconds, double toSeconds);

// RMS level in dB relative to full scale; very low for silence.
double rmsDb(const std::vector<float>& signal);
// The amplitude of the frequency component (Goertzel), relative to full scale, in dB.
double toneDb(const std::vector<float>& signal, double frequency);

// A song of one held note on a channel: program, then the note for the seconds at 120 bpm.
testing_support::MidiFixture heldNote(int channel, int program, int key, double seconds);

}  // namespace audio_test
