#include "platform/audio/sequencer.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

constexpr int kDrumChannel = 9;
constexpr double kFrameTolerance = 1e-6;
constexpr std::size_t kReservedCommands = 4096;
constexpr std::size_t kReservedFired = 64;
constexpr int kMinTransposition = ChannelValues::kNoTransposition - 48;
constexpr int kMaxTransposition = ChannelValues::kNoTransposition + 48;

namespace cc {
constexpr int BankSelect = 0;
constexpr int Volume = 7;
constexpr int Pan = 10;
constexpr int Reverb = 91;
constexpr int Chorus = 93;
}  // namespace cc

// The live event that a controller number stands for, or 0.
DWORD eventOfController(int number) {
  switch (number) {
    case cc::Volume: return MIDI_EVENT_VOLUME;
    case cc::Pan: return MIDI_EVENT_PAN;
    case cc::Reverb: return MIDI_EVENT_REVERB;
    case cc::Chorus: return MIDI_EVENT_CHORUS;
    default: return 0;
  }
}

int controllerOfEvent(DWORD event) {
  switch (event) {
    case MIDI_EVENT_VOLUME: return cc::Volume;
    case MIDI_EVENT_PAN: return cc::Pan;
    case MIDI_EVENT_REVERB: return cc::Reverb;
    case MIDI_EVENT_CHORUS: return cc::Chorus;
    default: return -1;
  }
}

int defaultBank(int channel) { return channel == kDrumChannel ? FontList::kDrumBank : 0; }

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

Sequencer::Sequencer(std::shared_ptr<const MidiSong> song, FontList fonts)
    : song_(std::move(song)), fonts_(std::move(fonts)), fileTempo_(song_->tempoAtFrame(0)), songTempo_(fileTempo_) {
  commands_.reserve(kReservedCommands);
  fired_.reserve(kReservedFired);
  seek(0);
}

void Sequencer::startBlock() {
  commands_.clear();
  blockOffset_ = 0;
}

void Sequencer::command(SynthCommand command) {
  command.offset = static_cast<std::uint32_t>(blockOffset_);
  commands_.push_back(std::move(command));
}

void Sequencer::setPosition(double songFrame) {
  songFrame_ = songFrame;
  position_.store(static_cast<std::uint64_t>(songFrame), std::memory_order_relaxed);
}

double Sequencer::outputFramesPerSongFrame() const {
  return liveTempo_ == 0 ? 1.0 : static_cast<double>(liveTempo_) / fileTempo_;
}

Sequencer::Step Sequencer::advance(std::size_t maxFrames) {
  fired_.clear();
  const auto& events = song_->events();
  if (songOver_) return {0, true};
  bool played = false;
  while (nextEvent_ < events.size() && static_cast<double>(events[nextEvent_].frame) <= songFrame_ + kFrameTolerance) {
    play(events[nextEvent_++]);
    played = true;
  }
  if (played && !fired_.empty()) return {0, false};

  const bool lastEventPlayed = nextEvent_ == events.size();
  const double target =
      static_cast<double>(lastEventPlayed ? song_->lengthFrames() : events[nextEvent_].frame);
  if (lastEventPlayed && songFrame_ + kFrameTolerance >= target) {
    songOver_ = true;
    return {0, true};
  }
  const double rate = outputFramesPerSongFrame();
  const auto needed = static_cast<std::size_t>(std::max(1.0, std::ceil((target - songFrame_) * rate - kFrameTolerance)));
  const std::size_t frames = std::min(needed, maxFrames);
  setPosition(frames == needed ? target : std::min(target, songFrame_ + static_cast<double>(frames) / rate));
  blockOffset_ += frames;
  return {frames, false};
}

bool Sequencer::atSongEnd() const {
  return songFrame_ + kFrameTolerance >= static_cast<double>(song_->lengthFrames());
}

void Sequencer::releaseAll() {
  constexpr int kSustain = 64;
  constexpr int kAllNotesOff = 123;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    command({0, SynthCommand::Type::Controller, byte(channel), byte(kSustain), 0, 0, std::nullopt});
    command({0, SynthCommand::Type::Controller, byte(channel), byte(kAllNotesOff), 0, 0, std::nullopt});
    channels_[static_cast<std::size_t>(channel)].soundingKey.fill(-1);
  }
}

void Sequencer::passDecay(std::size_t frames) {
  setPosition(songFrame_ + static_cast<double>(frames));
  blockOffset_ += frames;
}

void Sequencer::play(const SongEvent& event) {
  switch (event.kind) {
    case SongEvent::Kind::Channel: playChannelMessage(event.status, event.data1, event.data2, true); break;
    case SongEvent::Kind::Tempo:
      fileTempo_ = event.value;
      liveTempo_ = 0;  // the song's own tempo change overrides a live one
      songTempo_.store(event.value, std::memory_order_relaxed);
      report(BASS_SYNC_MIDI_EVENT, MIDI_EVENT_TEMPO, event.value);
      break;
    case SongEvent::Kind::Lyric: report(BASS_SYNC_MIDI_LYRIC, 0, event.value); break;
    case SongEvent::Kind::Text: report(BASS_SYNC_MIDI_TEXT, 0, event.value); break;
    case SongEvent::Kind::Reset: resetChannels(); break;
  }
}

void Sequencer::playChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, bool sounding) {
  const int channel = status & 0x0F;
  const std::uint8_t channelByte = byte(channel);
  switch (status & 0xF0) {
    case 0x80:
      if (sounding) noteOff(channel, data1);
      break;
    case 0x90:
      if (!sounding) break;
      if (data2 == 0) {
        noteOff(channel, data1);
      } else {
        noteOn(channel, data1, data2);
      }
      break;
    case 0xA0: {
      if (!sounding) break;
      const int key = channels_[static_cast<std::size_t>(channel)].soundingKey[data1];
      if (key >= 0) command({0, SynthCommand::Type::KeyPressure, channelByte, byte(key), data2, 0, std::nullopt});
      break;
    }
    case 0xB0: controller(channel, data1, data2, sounding); break;
    case 0xC0: programChange(channel, data1, sounding); break;
    case 0xD0: command({0, SynthCommand::Type::ChannelPressure, channelByte, data1, 0, 0, std::nullopt}); break;
    case 0xE0:
      command({0, SynthCommand::Type::PitchBend, channelByte, 0, 0, static_cast<std::uint16_t>(data1 | (data2 << 7)),
               std::nullopt});
      break;
    default: break;
  }
}

void Sequencer::noteOn(int channel, int key, int velocity) {
  Channel& state = channels_[static_cast<std::size_t>(channel)];
  const int previous = state.soundingKey[static_cast<std::size_t>(key)];
  const int sounding = key + state.transposition - ChannelValues::kNoTransposition;
  if (previous >= 0 && previous != sounding) {
    command({0, SynthCommand::Type::NoteOff, byte(channel), byte(previous), 0, 0, std::nullopt});
  }
  if (sounding < 0 || sounding > 127) {
    state.soundingKey[static_cast<std::size_t>(key)] = -1;
  } else {
    state.soundingKey[static_cast<std::size_t>(key)] = static_cast<std::int16_t>(sounding);
    command({0, SynthCommand::Type::NoteOn, byte(channel), byte(sounding), byte(velocity), 0, std::nullopt});
  }
  reportChannelEvent(MIDI_EVENT_NOTE, channel, static_cast<DWORD>(key | (velocity << 8)));
}

void Sequencer::noteOff(int channel, int key) {
  Channel& state = channels_[static_cast<std::size_t>(channel)];
  std::int16_t& sounding = state.soundingKey[static_cast<std::size_t>(key)];
  if (sounding >= 0) command({0, SynthCommand::Type::NoteOff, byte(channel), byte(sounding), 0, 0, std::nullopt});
  sounding = -1;
  reportChannelEvent(MIDI_EVENT_NOTE, channel, static_cast<DWORD>(key));
}

void Sequencer::controller(int channel, int number, int value, bool sounding) {
  if (number == cc::BankSelect) {
    if (channel != kDrumChannel) channels_[static_cast<std::size_t>(channel)].bank = value;
    return;  // the bank counts at the next program change; FluidSynth never chooses presets
  }
  if (number == 32) return;  // bank select LSB: banks are chosen by their MSB
  command({0, SynthCommand::Type::Controller, byte(channel), byte(number), byte(value), 0, std::nullopt});
  if (const DWORD event = eventOfController(number)) {
    values_.set(channel, event, static_cast<DWORD>(value));
    if (sounding) reportChannelEvent(event, channel, static_cast<DWORD>(value));
  }
}

void Sequencer::programChange(int channel, int program, bool sounding) {
  channels_[static_cast<std::size_t>(channel)].program = program;
  values_.set(channel, MIDI_EVENT_PROGRAM, static_cast<DWORD>(program));
  if (!sounding) return;  // seeking selects the presets once the replay is done
  select(channel);
  reportChannelEvent(MIDI_EVENT_PROGRAM, channel, static_cast<DWORD>(program));
}

void Sequencer::select(int channel) {
  const Channel& state = channels_[static_cast<std::size_t>(channel)];
  command({0, SynthCommand::Type::Select, byte(channel), 0, 0, 0, fonts_.resolve(state.bank, state.program)});
}

void Sequencer::resetChannels() {
  command({0, SynthCommand::Type::Reset, 0, 0, 0, 0, std::nullopt});
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    Channel& state = channels_[static_cast<std::size_t>(channel)];
    state.bank = defaultBank(channel);
    state.program = 0;
    state.soundingKey.fill(-1);
    values_.reset(channel);
    select(channel);
  }
}

void Sequencer::report(DWORD syncType, DWORD eventType, DWORD data) { fired_.push_back({syncType, eventType, data}); }

void Sequencer::reportChannelEvent(DWORD eventType, int channel, DWORD param) {
  if (eventType < 64 && ((reportedEvents_.load(std::memory_order_relaxed) >> eventType) & 1U) != 0) {
    report(BASS_SYNC_MIDI_EVENT, eventType, (param & 0xFFFF) | (static_cast<DWORD>(channel) << 16));
  }
}

void Sequencer::apply(const LiveEvent& event) {
  const int channel = event.channel;
  const int value = static_cast<int>(event.param);
  switch (event.event) {
    case MIDI_EVENT_NOTE: {
      const int velocity = (value >> 8) & 0x7F;
      if (velocity == 0) {
        noteOff(channel, value & 0x7F);
      } else {
        noteOn(channel, value & 0x7F, velocity);
      }
      break;
    }
    case MIDI_EVENT_PROGRAM: programChange(channel, value, true); break;
    case MIDI_EVENT_TEMPO:
      if (value > 0) liveTempo_ = event.param;
      break;
    case MIDI_EVENT_TRANSPOSE:
      channels_[static_cast<std::size_t>(channel)].transposition = std::clamp(value, kMinTransposition, kMaxTransposition);
      values_.set(channel, MIDI_EVENT_TRANSPOSE, event.param);
      break;
    default:
      if (const int number = controllerOfEvent(event.event); number >= 0) controller(channel, number, value, true);
      break;
  }
}

void Sequencer::seek(std::uint64_t songFrame) {
  resetChannels();
  liveTempo_ = 0;
  fileTempo_ = song_->tempoAtFrame(0);
  const auto& events = song_->events();
  // Everything before the new position but the notes, so the song sounds as it would there.
  for (nextEvent_ = 0; nextEvent_ < events.size() && events[nextEvent_].frame < songFrame; ++nextEvent_) {
    const SongEvent& event = events[nextEvent_];
    switch (event.kind) {
      case SongEvent::Kind::Channel: playChannelMessage(event.status, event.data1, event.data2, false); break;
      case SongEvent::Kind::Tempo: fileTempo_ = event.value; break;
      case SongEvent::Kind::Reset: resetChannels(); break;
      default: break;
    }
  }
  for (int channel = 0; channel < kMidiChannels; ++channel) select(channel);
  songTempo_.store(song_->tempoAtFrame(songFrame), std::memory_order_relaxed);
  songOver_ = false;
  fired_.clear();
  setPosition(static_cast<double>(songFrame));
}

void Sequencer::setFonts(FontList fonts) {
  fonts_ = std::move(fonts);
  for (int channel = 0; channel < kMidiChannels; ++channel) select(channel);
}

}  // namespace audio
