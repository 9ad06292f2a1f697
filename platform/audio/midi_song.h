#pragma once
// A MIDI file made ready to play at one sample rate: its events as one time line with the frame
// at which each takes effect by the file's own tempo map, its lyric and text marks, and its
// length. Immutable once built; a stream and its sequencer share it.

#include "platform/smf/file.h"
#include "platform/smf/tempo_map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace audio {

struct SongEvent {
  enum class Kind : std::uint8_t {
    Channel,  // a channel message: status, data1, data2
    Tempo,    // value: the file's tempo from here on (microseconds per quarter note)
    Lyric,    // value: the lyric mark's index
    Text,     // value: the text mark's index
    Reset,    // a GM, GS or XG reset message: every channel back to its defaults
  };

  std::uint64_t frame = 0;  // where it takes effect, in frames from the start
  std::uint64_t tick = 0;
  Kind kind = Kind::Channel;
  std::uint8_t status = 0;
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
  std::uint32_t value = 0;
};

struct SongMark {
  std::uint32_t track = 0;
  std::uint64_t byte = 0;  // position in bytes, whole frames
  std::string text;        // the raw Windows-1252 bytes
};

class MidiSong {
 public:
  // The song of a file's bytes, or the BASS error code that tells why it cannot be played:
  // BASS_ERROR_FILEFORM also for a song longer than TempoMap::MaxSongSeconds.
  static std::variant<std::shared_ptr<const MidiSong>, int> fromBytes(std::string_view bytes, std::uint32_t rate);

  std::uint32_t rate() const { return rate_; }
  const std::vector<SongEvent>& events() const { return events_; }
  // marksOf(BASS_MIDI_MARK_LYRIC / BASS_MIDI_MARK_TEXT); empty for other types.
  const std::vector<SongMark>& marksOf(std::uint32_t type) const;

  std::uint64_t endTick() const { return endTick_; }
  std::uint64_t lengthFrames() const { return lengthFrames_; }

  std::uint32_t tempoAtFrame(std::uint64_t frame) const;
  std::uint64_t tickAtFrame(std::uint64_t frame) const;
  std::uint64_t frameOfTick(std::uint64_t tick) const;

 private:
  MidiSong(smf::File file, smf::TempoMap tempoMap, std::uint32_t rate);
  void collectEvents();

  smf::File file_;
  smf::TempoMap tempoMap_;
  std::uint32_t rate_;
  std::vector<SongEvent> events_;
  std::vector<SongMark> lyrics_;
  std::vector<SongMark> texts_;
  std::uint64_t endTick_ = 0;
  std::uint64_t lengthFrames_ = 0;
};

}  // namespace audio
