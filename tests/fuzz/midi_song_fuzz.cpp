// libFuzzer target for the audio engine's song reader: any bytes give a song or an error code, the
// same at every sample rate. A song's time line never goes back, its marks lie in time order on
// whole frames inside the song, and its length is the same time at every rate, within a frame.

#include "platform/audio/bassmidi.h"
#include "platform/audio/midi_song.h"
#include "tests/fuzz/fuzz_check.h"

#include <array>
#include <cmath>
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

  if (const int* error = std::get_if<int>(&songs[0])) {
    fuzz::require(*error == BASS_ERROR_FILEFORM, "a song that cannot be played is refused as a file format error");
    for (const auto& other : songs) {
      fuzz::require(std::holds_alternative<int>(other) && std::get<int>(other) == *error,
                    "every rate refuses the same song the same way");
    }
    return 0;
  }
  const audio::MidiSong& first = *std::get<SongPointer>(songs[0]);
  for (const auto& result : songs) {
    fuzz::require(std::holds_alternative<SongPointer>(result), "every rate reads a song that one rate reads");
    const audio::MidiSong& song = *std::get<SongPointer>(result);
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
