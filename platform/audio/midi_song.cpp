#include "platform/audio/midi_song.h"

#include "platform/audio/bassmidi.h"
#include "platform/smf/merged_events.h"
#include "platform/smf/reader.h"

#include <array>

namespace audio {
namespace {

constexpr std::uint32_t kBytesPerFrame = smf::TempoMap::BytesPerFrame;

// The system-exclusive messages (payload after 0xF0) that put a synthesizer back to its
// defaults: General MIDI on, Roland GS reset, Yamaha XG reset. The device id byte varies.
bool isResetMessage(const smf::Event& event) {
  if (event.status != smf::SysExStatus) return false;
  const std::string& b = event.bytes;
  const auto matches = [&](std::string_view pattern, std::size_t anyByte) {
    if (b.size() < pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (i != anyByte && b[i] != pattern[i]) return false;
    }
    return true;
  };
  using namespace std::string_view_literals;
  return matches("\x7E\x7F\x09\x01"sv, 1) || matches("\x41\x10\x42\x12\x40\x00\x7F\x00\x41"sv, 1) ||
         matches("\x43\x10\x4C\x00\x00\x7E\x00"sv, 1);
}

}  // namespace

std::variant<std::shared_ptr<const MidiSong>, int> MidiSong::fromBytes(std::string_view bytes, std::uint32_t rate) {
  auto file = smf::read(bytes);
  if (!file.ok()) return BASS_ERROR_FILEFORM;
  smf::TempoMap tempoMap(file.value());
  if (tempoMap.secondsAt(smf::endTick(file.value())) > smf::TempoMap::MaxSongSeconds) return BASS_ERROR_FILEFORM;
  return std::shared_ptr<const MidiSong>(new MidiSong(std::move(file).value(), std::move(tempoMap), rate));
}

MidiSong::MidiSong(smf::File file, smf::TempoMap tempoMap, std::uint32_t rate)
    : file_(std::move(file)), tempoMap_(std::move(tempoMap)), rate_(rate), endTick_(smf::endTick(file_)) {
  lengthFrames_ = tempoMap_.bytePositionOf(endTick_, rate_) / kBytesPerFrame;
  collectEvents();
}

void MidiSong::collectEvents() {
  const auto merged = smf::mergedEvents(file_);
  events_.reserve(merged.size());
  for (const smf::TimedEvent& timed : merged) {
    const smf::Event& event = *timed.event;
    SongEvent song;
    song.tick = timed.tick;
    song.frame = tempoMap_.bytePositionOf(timed.tick, rate_) / kBytesPerFrame;
    if (event.isChannel()) {
      song.status = event.status;
      song.data1 = event.data1;
      song.data2 = event.data2;
    } else if (smf::tempoOf(event)) {
      song.kind = SongEvent::Kind::Tempo;
      song.value = tempoMap_.tempoAt(timed.tick);  // of several at one tick, the one that holds
    } else if (event.isMeta(smf::meta::Lyric) || event.isMeta(smf::meta::Text)) {
      const bool lyric = event.isMeta(smf::meta::Lyric);
      auto& marks = lyric ? lyrics_ : texts_;
      song.kind = lyric ? SongEvent::Kind::Lyric : SongEvent::Kind::Text;
      song.value = static_cast<std::uint32_t>(marks.size());
      marks.push_back({timed.track, song.frame * kBytesPerFrame, event.bytes});
    } else if (isResetMessage(event)) {
      song.kind = SongEvent::Kind::Reset;
    } else {
      continue;
    }
    events_.push_back(song);
  }
}

const std::vector<SongMark>& MidiSong::marksOf(std::uint32_t type) const {
  static const std::vector<SongMark> none;
  switch (type) {
    case BASS_MIDI_MARK_LYRIC: return lyrics_;
    case BASS_MIDI_MARK_TEXT: return texts_;
    default: return none;
  }
}

std::uint32_t MidiSong::tempoAtFrame(std::uint64_t frame) const { return tempoMap_.tempoAt(tickAtFrame(frame)); }

std::uint64_t MidiSong::tickAtFrame(std::uint64_t frame) const {
  return tempoMap_.tickAtBytePosition(frame * kBytesPerFrame, rate_);
}

std::uint64_t MidiSong::frameOfTick(std::uint64_t tick) const {
  return tempoMap_.bytePositionOf(tick, rate_) / kBytesPerFrame;
}

}  // namespace audio
