#include "platform/audio/font_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace audio {
namespace {

// An undefined controller number that carries the font volume to FluidSynth. At 0 (its default
// after every reset) it leaves the voices alone; at c it attenuates them by ((127 - c) / 127)^2
// in amplitude, by FluidSynth's concave curve over 96 dB, the same curve as channel volume.
constexpr int kFontVolumeController = 3;
constexpr double kFullAttenuationCentibels = 960.0;
constexpr int kResetAllControllers = 121;
constexpr float kNotApplied = -1.0F;

int fontVolumeControllerValue(float volume) {
  const double amplitude = std::clamp(static_cast<double>(volume), 0.0, 1.0);
  return static_cast<int>(std::lround(127.0 * (1.0 - std::sqrt(amplitude))));
}

void silenceFluidSynthLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

}  // namespace

std::unique_ptr<FontSynth> FontSynth::create(double sampleRate, int cores) {
  silenceFluidSynthLog();
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);  // the owner serialises calls
  fluid_settings_setint(settings, "synth.cpu-cores", cores);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    return nullptr;
  }
  fluid_mod_t* fontVolume = new_fluid_mod();
  fluid_mod_set_source1(fontVolume, kFontVolumeController,
                        FLUID_MOD_CC | FLUID_MOD_CONCAVE | FLUID_MOD_UNIPOLAR | FLUID_MOD_POSITIVE);
  fluid_mod_set_source2(fontVolume, FLUID_MOD_NONE, FLUID_MOD_GC);
  fluid_mod_set_dest(fontVolume, GEN_ATTENUATION);
  fluid_mod_set_amount(fontVolume, kFullAttenuationCentibels);
  fluid_synth_add_default_mod(synth, fontVolume, FLUID_SYNTH_ADD);
  delete_fluid_mod(fontVolume);
  for (int channel = 0; channel < kMidiChannels; ++channel) fluid_synth_unset_program(synth, channel);
  return std::unique_ptr<FontSynth>(new FontSynth(settings, synth));
}

FontSynth::FontSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {
  appliedVolumes_.fill(kNotApplied);
}

FontSynth::~FontSynth() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

int FontSynth::fontId(const std::shared_ptr<SoundFont>& font) {
  const auto found = fontIds_.find(font.get());
  if (found != fontIds_.end()) return found->second;
  // Presets stay as they are: which preset a channel plays is only ever our choice.
  const int id = fluid_synth_sfload(synth_, font->path.c_str(), 0);
  fontIds_.emplace(font.get(), id);
  if (id != FLUID_FAILED) loaded_.push_back(font);
  return id;
}

void FontSynth::load(const std::shared_ptr<SoundFont>& font) { fontId(font); }

void FontSynth::select(int channel, const std::optional<PresetChoice>& choice) {
  const int id = choice ? fontId(choice->font) : FLUID_FAILED;
  if (id == FLUID_FAILED ||
      fluid_synth_program_select(synth_, channel, id, static_cast<unsigned>(choice->bank),
                                 static_cast<unsigned>(choice->preset)) != FLUID_OK) {
    fluid_synth_unset_program(synth_, channel);
    channelFonts_[static_cast<std::size_t>(channel)] = nullptr;
    return;
  }
  channelFonts_[static_cast<std::size_t>(channel)] = choice->font;
  applyFontVolume(channel);
}

void FontSynth::applyFontVolume(int channel) {
  const auto index = static_cast<std::size_t>(channel);
  const float volume = channelFonts_[index] ? channelFonts_[index]->volume.load(std::memory_order_relaxed) : 1.0F;
  if (volume == appliedVolumes_[index]) return;
  appliedVolumes_[index] = volume;
  fluid_synth_cc(synth_, channel, kFontVolumeController, fontVolumeControllerValue(volume));
}

void FontSynth::refreshFontVolumes() {
  for (int channel = 0; channel < kMidiChannels; ++channel) applyFontVolume(channel);
}

void FontSynth::noteOn(int channel, int key, int velocity) { fluid_synth_noteon(synth_, channel, key, velocity); }

void FontSynth::noteOff(int channel, int key) { fluid_synth_noteoff(synth_, channel, key); }

void FontSynth::controller(int channel, int number, int value) {
  if (number == kFontVolumeController) return;
  fluid_synth_cc(synth_, channel, number, value);
  if (number == kResetAllControllers) {
    appliedVolumes_[static_cast<std::size_t>(channel)] = kNotApplied;
    applyFontVolume(channel);
  }
}

void FontSynth::pitchBend(int channel, int value) { fluid_synth_pitch_bend(synth_, channel, value); }

void FontSynth::channelPressure(int channel, int value) { fluid_synth_channel_pressure(synth_, channel, value); }

void FontSynth::keyPressure(int channel, int key, int value) { fluid_synth_key_pressure(synth_, channel, key, value); }

void FontSynth::allSoundsOff() { fluid_synth_all_sounds_off(synth_, -1); }

void FontSynth::reset() {
  fluid_synth_system_reset(synth_);
  for (int channel = 0; channel < kMidiChannels; ++channel) fluid_synth_unset_program(synth_, channel);
  channelFonts_.fill(nullptr);
  appliedVolumes_.fill(kNotApplied);
}

void FontSynth::carryOut(const SynthCommand& command) {
  const int channel = command.channel;
  switch (command.type) {
    case SynthCommand::Type::NoteOn: noteOn(channel, command.a, command.b); break;
    case SynthCommand::Type::NoteOff: noteOff(channel, command.a); break;
    case SynthCommand::Type::Controller: controller(channel, command.a, command.b); break;
    case SynthCommand::Type::PitchBend: pitchBend(channel, command.value); break;
    case SynthCommand::Type::ChannelPressure: channelPressure(channel, command.a); break;
    case SynthCommand::Type::KeyPressure: keyPressure(channel, command.a, command.b); break;
    case SynthCommand::Type::Select: select(channel, command.choice); break;
    case SynthCommand::Type::Reset: reset(); break;
  }
}

void FontSynth::render(const SynthCommands& commands, float* out, std::size_t frames) {
  refreshFontVolumes();
  std::size_t rendered = 0;
  for (const SynthCommand& command : commands) {
    if (command.offset > rendered) {
      render(out + rendered * 2, command.offset - rendered);
      rendered = command.offset;
    }
    carryOut(command);
  }
  if (frames > rendered) render(out + rendered * 2, frames - rendered);
}

void FontSynth::render(float* out, std::size_t frames) {
  fluid_synth_write_float(synth_, static_cast<int>(frames), out, 0, 2, out, 1, 2);
}

int FontSynth::activeVoices() const { return fluid_synth_get_active_voice_count(synth_); }

}  // namespace audio
