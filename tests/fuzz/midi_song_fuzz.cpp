// libFuzzer target for the audio engine's song reader: any bytes give a song or an error code, the
// same at every sample rate, and a song exactly when the MIDI file reader reads the bytes as a file
// that lasts at most a day. The song holds what the file holds: each of its channel messages and
// playable tempo events at its tick, and a mark for each of its lyric and text events with the
// event's track, text and tick, and it ends where the file's longest track does. A song's time
// line never goes back, its marks lie in time order on whole frames inside the song, and its
// length is the same time at every rate, within a frame.

#include "platform/audio/bassmidi.h"
#include "platform/audio/midi_song.h"
#include "platform/smf/reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <variant>

namespace {

using SongPointer = std::shared_ptr<const audio::MidiSong>;

constexpr std::array<std::uint32_t, 3> kRates{22050, 44100, 96000};
constexpr std::uint64_t kBytesPerFrame = smf::TempoMap::BytesPerFrame;

// The player's tick position at the frame where tick takes effect: it has reached tick, and any
// tick past it that it gives shares the frame.
bool tickInForceIsReached(const audio::MidiSong& song, std::uint64_t tick) {
  const std::uint64_t frame = song.frameOfTick(tick);
  const std::uint64_t inForce = song.tickAtFrame(frame);
  return inForce >= tick && song.frameOfTick(inForce) == frame;
}

void checkTimeLine(const audio::MidiSong& song) {
  const std::vector<audio::SongEvent>& events = song.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const audio::SongEvent& event = events[i];
    fuzz::require(event.frame == song.frameOfTick(event.tick), "an event takes effect at its tick's frame");
    fuzz::require(event.tick <= song.endTick() && event.frame <= song.lengthFrames(), "every event lies inside the song");
    if (i == 0) continue;
    fuzz::require(events[i - 1].tick <= event.tick, "the events are in tick order");
    fuzz::require(events[i - 1].frame <= event.frame, "a later tick never has an earlier frame");
  }
  fuzz::require(song.lengthFrames() == song.frameOfTick(song.endTick()), "the song ends at its last tick's frame");
  fuzz::require(tickInForceIsReached(song, song.endTick()), "the tick in force at the song's end is its last tick");
}

void checkMarks(const audio::MidiSong& song, std::uint32_t type, audio::SongEvent::Kind kind) {
  const std::vector<audio::SongMark>& marks = song.marksOf(type);
  const std::uint64_t lengthBytes = song.lengthFrames() * kBytesPerFrame;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    fuzz::require(marks[i].byte % kBytesPerFrame == 0, "a mark stands on a whole frame");
    fuzz::require(marks[i].byte <= lengthBytes, "a mark lies inside the song");
    fuzz::require(i == 0 || marks[i - 1].byte <= marks[i].byte, "the marks are in time order");
  }
  // Each mark is announced once by its own event, in index order, at the mark's position.
  std::uint32_t next = 0;
  for (const audio::SongEvent& event : song.events()) {
    if (event.kind != kind) continue;
    fuzz::require(event.value == next && next < marks.size(), "mark events count the marks in order");
    fuzz::require(marks[next].byte == event.frame * kBytesPerFrame, "a mark stands where its event takes effect");
    fuzz::require(tickInForceIsReached(song, event.tick), "the tick in force at a mark is its own");
    ++next;
  }
  fuzz::require(next == marks.size(), "every mark has its event");
}

// What a MIDI file holds for a song, taken from the file reader's tracks: each track's events
// stand at the sum of their deltas.
struct FileContents {
  using Message = std::tuple<std::uint64_t, std::uint8_t, std::uint8_t, std::uint8_t>;  // tick, status, data
  struct Mark {
    std::uint64_t tick = 0;
    const std::string* text = nullptr;
  };
  using TrackMarks = std::vector<std::vector<Mark>>;  // per track, in file order

  std::vector<Message> channelMessages;  // sorted
  std::vector<std::uint64_t> tempoTicks;  // sorted
  std::size_t systemExclusives = 0;
  TrackMarks lyrics;
  TrackMarks texts;
  std::uint64_t endTick = 0;
};

FileContents contentsOf(const smf::File& file) {
  FileContents contents;
  contents.lyrics.resize(file.tracks.size());
  contents.texts.resize(file.tracks.size());
  for (std::size_t t = 0; t < file.tracks.size(); ++t) {
    std::uint64_t tick = 0;
    for (const smf::Event& event : file.tracks[t].events) {
      tick += event.delta;
      if (event.isChannel()) contents.channelMessages.emplace_back(tick, event.status, event.data1, event.data2);
      if (smf::tempoOf(event)) contents.tempoTicks.push_back(tick);
      if (event.status == smf::SysExStatus) ++contents.systemExclusives;
      if (event.isMeta(smf::meta::Lyric)) contents.lyrics[t].push_back({tick, &event.bytes});
      if (event.isMeta(smf::meta::Text)) contents.texts[t].push_back({tick, &event.bytes});
    }
    contents.endTick = std::max(contents.endTick, tick);
  }
  std::sort(contents.channelMessages.begin(), contents.channelMessages.end());
  std::sort(contents.tempoTicks.begin(), contents.tempoTicks.end());
  return contents;
}

// The marks of one type are the file's events of that type: a track's marks are its events in
// file order, with their texts, each standing at its event's tick.
void checkMarksOfFile(const audio::MidiSong& song, std::uint32_t type, const FileContents::TrackMarks& expected) {
  std::vector<std::size_t> next(expected.size(), 0);
  for (const audio::SongMark& mark : song.marksOf(type)) {
    fuzz::require(mark.track < expected.size() && next[mark.track] < expected[mark.track].size(),
                  "every mark is an event of its track");
    const FileContents::Mark& event = expected[mark.track][next[mark.track]++];
    fuzz::require(mark.text == *event.text, "a mark holds its event's text");
    fuzz::require(mark.byte == song.frameOfTick(event.tick) * kBytesPerFrame, "a mark stands at its event's tick");
  }
  for (std::size_t t = 0; t < expected.size(); ++t) {
    fuzz::require(next[t] == expected[t].size(), "every lyric and text event of the file is a mark");
  }
}

void checkAgainstFile(const audio::MidiSong& song, const FileContents& file) {
  std::vector<FileContents::Message> channelMessages;
  std::vector<std::uint64_t> tempoTicks;
  std::size_t resets = 0;
  for (const audio::SongEvent& event : song.events()) {
    switch (event.kind) {
      case audio::SongEvent::Kind::Channel:
        channelMessages.emplace_back(event.tick, event.status, event.data1, event.data2);
        break;
      case audio::SongEvent::Kind::Tempo: tempoTicks.push_back(event.tick); break;
      case audio::SongEvent::Kind::Reset: ++resets; break;
      case audio::SongEvent::Kind::Lyric:
      case audio::SongEvent::Kind::Text: break;  // the marks' own checks cover them
    }
  }
  std::sort(channelMessages.begin(), channelMessages.end());
  fuzz::require(channelMessages == file.channelMessages, "the song plays every channel message of the file at its tick");
  fuzz::require(tempoTicks == file.tempoTicks, "the song changes tempo at every playable tempo event of the file");
  fuzz::require(resets <= file.systemExclusives, "a reset is a system-exclusive message of the file");
  checkMarksOfFile(song, BASS_MIDI_MARK_LYRIC, file.lyrics);
  checkMarksOfFile(song, BASS_MIDI_MARK_TEXT, file.texts);
  fuzz::require(song.endTick() == file.endTick, "the song ends where the file's longest track does");
}

// Lengths in frames at two rates are the same time within a frame of each.
bool sameLength(const audio::MidiSong& a, const audio::MidiSong& b) {
  const double difference = std::fabs(static_cast<double>(a.lengthFrames()) * b.rate() -
                                      static_cast<double>(b.lengthFrames()) * a.rate());
  return difference <= static_cast<double>(a.rate()) + b.rate();
}

bool sameMarks(const std::vector<audio::SongMark>& a, const std::vector<audio::SongMark>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].track != b[i].track || a[i].text != b[i].text) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  std::array<std::variant<SongPointer, int>, kRates.size()> songs;
  for (std::size_t r = 0; r < kRates.size(); ++r) songs[r] = audio::MidiSong::fromBytes(bytes, kRates[r]);

  const smf::Result<smf::File> file = smf::read(bytes);
  const std::optional<FileContents> contents = file.ok() ? std::optional(contentsOf(file.value())) : std::nullopt;
  const bool playable =
      contents && smf::TempoMap(file.value()).secondsAt(contents->endTick) <= smf::TempoMap::MaxSongSeconds;
  if (const int* error = std::get_if<int>(&songs[0])) {
    fuzz::require(!playable, "a file the reader reads and that lasts at most a day is a song");
    fuzz::require(*error == BASS_ERROR_FILEFORM, "a song that cannot be played is refused as a file format error");
    for (const auto& other : songs) {
      fuzz::require(std::holds_alternative<int>(other) && std::get<int>(other) == *error,
                    "every rate refuses the same song the same way");
    }
    return 0;
  }
  fuzz::require(playable, "a song is a file the reader reads and that lasts at most a day");
  const audio::MidiSong& first = *std::get<SongPointer>(songs[0]);
  for (const auto& result : songs) {
    fuzz::require(std::holds_alternative<SongPointer>(result), "every rate reads a song that one rate reads");
    const audio::MidiSong& song = *std::get<SongPointer>(result);
    checkAgainstFile(song, *contents);
    checkTimeLine(song);
    checkMarks(song, BASS_MIDI_MARK_LYRIC, audio::SongEvent::Kind::Lyric);
    checkMarks(song, BASS_MIDI_MARK_TEXT, audio::SongEvent::Kind::Text);
    fuzz::require(song.endTick() == first.endTick() && song.events().size() == first.events().size(),
                  "every rate has the same events");
    fuzz::require(sameMarks(song.marksOf(BASS_MIDI_MARK_LYRIC), first.marksOf(BASS_MIDI_MARK_LYRIC)) &&
                      sameMarks(song.marksOf(BASS_MIDI_MARK_TEXT), first.marksOf(BASS_MIDI_MARK_TEXT)),
                  "every rate has the same marks");
    fuzz::require(sameLength(song, first), "the song lasts the same time at every rate");
  }
  return 0;
}
