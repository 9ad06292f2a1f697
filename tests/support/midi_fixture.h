#pragma once
// Builds small MIDI files in code for tests:
//   MidiFixture(480).track().tempo(400000).at(0).noteOn(0, 60, 100).after(480).noteOff(0, 60)
//       .track().at(960).lyric("Hel").save(path);
// Each event stands where the last at() or after() put it, or right on the event before it.
// Every track gets an end-of-track event unless it already ends with one.

#include "platform/smf/file.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

class MidiFixture {
 public:
  explicit MidiFixture(std::uint16_t division = 480, std::uint16_t format = 1);

  // Starts a new track; the events that follow go into it.
  MidiFixture& track();

  // The next event's absolute tick in the current track (not before the track's last event).
  MidiFixture& at(std::uint64_t tick);
  // The next event's delta from the event before it.
  MidiFixture& after(std::uint32_t delta);

  MidiFixture& noteOn(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity);
  MidiFixture& noteOff(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity = 0);
  MidiFixture& programChange(std::uint8_t channel, std::uint8_t program);
  MidiFixture& controller(std::uint8_t channel, std::uint8_t number, std::uint8_t value);
  MidiFixture& tempo(std::uint32_t microsecondsPerQuarter);
  // Raw Windows-1252 bytes.
  MidiFixture& lyric(std::string_view text);
  MidiFixture& text(std::string_view text);
  MidiFixture& timeSignature(std::uint8_t numerator, std::uint8_t denominatorPower, std::uint8_t clocksPerClick = 24,
                             std::uint8_t notated32ndsPerQuarter = 8);
  // The message between 0xF0 and the closing 0xF7, which is added.
  MidiFixture& sysEx(std::string_view message);
  MidiFixture& endOfTrack();
  // Any event; its delta is replaced by the position set with at() or after().
  MidiFixture& event(smf::Event event);

  smf::File file() const;
  std::string bytes() const;
  // Writes the file; a failure fails the test. Returns path.
  QString save(const QString& path) const;

 private:
  smf::Track& currentTrack();

  smf::File file_;
  std::uint64_t trackTick_ = 0;  // absolute tick of the current track's last event
  std::uint64_t nextTick_ = 0;   // absolute tick of the next event
};

}  // namespace testing_support
