#pragma once
// One FluidSynth synthesizer playing MIDI channels with presets chosen by our font lists. It
// loads each SoundFont once, on first use, and never lets FluidSynth pick a preset itself.
// Each font's volume is applied to the voices of the channels that play one of its presets,
// through a controller of our own that FluidSynth turns into attenuation. Not thread-safe: its
// owner serialises every call. A long render may spread the voices over several processor
// cores (FluidSynth's own worker threads).

#include "platform/audio/font_list.h"
#include "platform/audio/synth_command.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct _fluid_synth_t;
struct _fluid_hashtable_t;

namespace audio {

constexpr int kMidiChannels = 16;

class FontSynth {
 public:
  // Null when FluidSynth cannot create a synthesizer. cores: processor cores to render on.
  static std::unique_ptr<FontSynth> create(double sampleRate, int cores);
  ~FontSynth();
  FontSynth(const FontSynth&) = delete;
  FontSynth& operator=(const FontSynth&) = delete;

  // Loads the font now if it is not loaded yet (so a later select() does not stall).
  void load(const std::shared_ptr<SoundFont>& font);
  // The channel plays the chosen preset from now on; none leaves it silent.
  void select(int channel, const std::optional<PresetChoice>& choice);

  void noteOn(int channel, int key, int velocity);
  void noteOff(int channel, int key);
  // Any controller but our font-volume one, which a song's own use of is ignored.
  void controller(int channel, int number, int value);
  void pitchBend(int channel, int value);
  void channelPressure(int channel, int value);
  void keyPressure(int channel, int key, int value);

  // Every note stops at once, without release.
  void allSoundsOff();
  // Every channel's controllers back to their defaults and every sound stopped; the presets
  // chosen stay unselected until select() is called again.
  void reset();

  // Applies font volumes changed since the last call; cheap when none changed.
  void refreshFontVolumes();

  // Renders frames of interleaved stereo into out, carrying out each command at its offset.
  void render(const SynthCommands& commands, float* out, std::size_t frames);
  int activeVoices() const;

 private:
  FontSynth(_fluid_hashtable_t* settings, _fluid_synth_t* synth);
  int fontId(const std::shared_ptr<SoundFont>& font);
  void carryOut(const SynthCommand& command);
  void render(float* out, std::size_t frames);
  void applyFontVolume(int channel);

  _fluid_hashtable_t* settings_;
  _fluid_synth_t* synth_;
  std::map<const SoundFont*, int> fontIds_;          // FluidSynth's id of each loaded font
  std::vector<std::shared_ptr<SoundFont>> loaded_;    // kept alive while loaded here
  std::array<std::shared_ptr<SoundFont>, kMidiChannels> channelFonts_{};
  std::array<float, kMidiChannels> appliedVolumes_{};  // -1: not applied yet
};

}  // namespace audio
