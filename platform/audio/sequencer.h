#pragma once
// Plays a song: walks its events in time, turns them (and live events) into synthesizer
// commands at the right frame of the block being rendered, and reports the events that syncs
// wait for. Time runs on the song's own time line ("song frames", the file's tempo map at the
// stream's rate), so positions and lengths always agree with the file; a live tempo only
// changes how many output frames a song frame takes. Not thread-safe: the stream serialises it.

#include "platform/audio/channel_values.h"
#include "platform/audio/font_list.h"
#include "platform/audio/midi_song.h"
#include "platform/audio/synth_command.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

// An event a sync may wait for, as it happened.
struct FiredEvent {
  DWORD syncType = 0;   // BASS_SYNC_MIDI_LYRIC, BASS_SYNC_MIDI_TEXT or BASS_SYNC_MIDI_EVENT
  DWORD eventType = 0;  // BASS_SYNC_MIDI_EVENT: the MIDI_EVENT_* type
  DWORD data = 0;       // the mark index; for events the tempo, or param | channel << 16
};

struct LiveEvent {
  int channel = 0;
  DWORD event = 0;
  DWORD param = 0;
};

class Sequencer {
 public:
  Sequencer(std::shared_ptr<const MidiSong> song, FontList fonts);

  struct Step {
    std::size_t frames = 0;  // output frames the block advanced by
    bool songOver = false;   // the song's last event has been played and its end reached
  };

  // Advances the block by at most maxFrames output frames, appending commands. Stops right
  // after events that fired (see fired()), so whoever waits for them acts before anything later.
  Step advance(std::size_t maxFrames);
  // Whether the position has reached the song's length.
  bool atSongEnd() const;
  // Lets every sounding note go into its release, so the song's last notes can decay.
  void releaseAll();
  // Moves the position on by frames after the song is over (the decay of the last notes).
  void passDecay(std::size_t frames);
  const std::vector<FiredEvent>& fired() const { return fired_; }

  void apply(const LiveEvent& event);
  // Stops every sound and restores the channels and tempo the file has set by songFrame.
  void seek(std::uint64_t songFrame);
  // Every channel switches to its preset from the new list at once.
  void setFonts(FontList fonts);
  const FontList& fonts() const { return fonts_; }

  // The commands of the block so far; the caller renders them and starts a new block.
  SynthCommands& commands() { return commands_; }
  std::size_t blockFrames() const { return blockOffset_; }
  void startBlock();

  // The channel-event types whose occurrence is reported in fired() (tempo always is).
  // Any thread.
  void reportEvents(std::uint64_t eventTypeMask) { reportedEvents_.store(eventTypeMask, std::memory_order_relaxed); }

  // Any thread.
  std::uint64_t position() const { return position_.load(std::memory_order_relaxed); }
  std::uint32_t songTempo() const { return songTempo_.load(std::memory_order_relaxed); }
  const ChannelValues& channelValues() const { return values_; }
  const MidiSong& song() const { return *song_; }

 private:
  struct Channel {
    int bank = 0;
    int program = 0;
    int transposition = ChannelValues::kNoTransposition;
    std::array<std::int16_t, 128> soundingKey{};  // by the key the song plays; -1: none
  };

  void play(const SongEvent& event);
  void playChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, bool sounding);
  void noteOn(int channel, int key, int velocity);
  void noteOff(int channel, int key);
  void controller(int channel, int number, int value, bool sounding);
  void programChange(int channel, int program, bool sounding);
  void select(int channel);
  void resetChannels();
  void report(DWORD syncType, DWORD eventType, DWORD data);
  void reportChannelEvent(DWORD eventType, int channel, DWORD param);
  void command(SynthCommand command);
  void setPosition(double songFrame);
  double outputFramesPerSongFrame() const;

  std::shared_ptr<const MidiSong> song_;
  FontList fonts_;
  std::array<Channel, kMidiChannels> channels_{};
  ChannelValues values_;
  std::size_t nextEvent_ = 0;
  double songFrame_ = 0;
  bool songOver_ = false;
  std::uint32_t fileTempo_;
  std::uint32_t liveTempo_ = 0;  // 0: none, the file's tempo holds
  std::atomic<std::uint64_t> reportedEvents_{0};
  SynthCommands commands_;
  std::size_t blockOffset_ = 0;
  std::vector<FiredEvent> fired_;
  std::atomic<std::uint64_t> position_{0};
  std::atomic<std::uint32_t> songTempo_;
};

}  // namespace audio
