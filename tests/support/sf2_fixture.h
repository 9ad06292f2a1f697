#pragma once
// Tiny but complete SoundFont 2 files made in code, for tests of the audio engine.
//
// Every preset or drum kit holds one instrument whose single zone covers keys 0 to 127 with a
// short looped sample of a plain waveform, so a held note sustains. Each waveform has its own
// root key, so one note sounds at a different pitch in each: a test tells fonts and presets
// apart by the frequency or spectrum of what it renders.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

enum class Waveform { Sine, Square, Saw, Noise };

// Every sample is recorded at 44100 Hz with a period of 100 samples: 441 Hz at its root key.
constexpr double kSf2RecordedPitchHz = 441.0;

// The key at which the waveform sounds at kSf2RecordedPitchHz: Sine 69, Square 57, Saw 81, Noise 69.
int sf2RootKey(Waveform waveform);

// The fundamental a note of this key plays with this waveform (the noise loop repeats at it too).
double sf2PitchHz(Waveform waveform, int key);

class Sf2Builder {
 public:
  // fontName and every other text are Windows-1252 bytes.
  explicit Sf2Builder(std::string fontName);

  Sf2Builder& copyright(std::string text);
  // A melodic preset in bank 0; names longer than 20 bytes are cut to 20.
  Sf2Builder& preset(std::uint16_t number, std::string name, Waveform waveform);
  // A drum kit: a preset in bank 128.
  Sf2Builder& drumKit(std::uint16_t number, std::string name, Waveform waveform);

  std::string bytes() const;
  // Writes bytes() to path; a failure fails the current test and returns false.
  bool writeTo(const QString& path) const;

 private:
  struct Preset {
    std::uint16_t bank;
    std::uint16_t number;
    std::string name;
    Waveform waveform;
  };

  std::string infoList() const;
  std::string sampleDataList() const;
  std::string presetDataList() const;

  std::string fontName_;
  std::string copyright_;
  std::vector<Preset> presets_;
};

}  // namespace testing_support
