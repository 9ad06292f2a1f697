#include "tests/support/midi_fixture.h"

#include "platform/smf/writer.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>

namespace testing_support {

MidiFixture::MidiFixture(std::uint16_t division, std::uint16_t format) {
  file_.division = division;
  file_.format = format;
}

MidiFixture& MidiFixture::track() {
  file_.tracks.emplace_back();
  trackTick_ = 0;
  nextTick_ = 0;
  return *this;
}

smf::Track& MidiFixture::currentTrack() {
  if (file_.tracks.empty()) track();
  return file_.tracks.back();
}

MidiFixture& MidiFixture::at(std::uint64_t tick) {
  EXPECT_GE(tick, trackTick_) << "an event cannot stand before the one before it";
  nextTick_ = std::max(tick, trackTick_);
  return *this;
}

MidiFixture& MidiFixture::after(std::uint32_t delta) { return at(trackTick_ + delta); }

MidiFixture& MidiFixture::event(smf::Event event) {
  event.delta = static_cast<std::uint32_t>(nextTick_ - trackTick_);
  currentTrack().events.push_back(std::move(event));
  trackTick_ = nextTick_;
  return *this;
}

MidiFixture& MidiFixture::noteOn(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity) {
  return event(smf::channelEvent(0, 0x90 | channel, note, velocity));
}

MidiFixture& MidiFixture::noteOff(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity) {
  return event(smf::channelEvent(0, 0x80 | channel, note, velocity));
}

MidiFixture& MidiFixture::programChange(std::uint8_t channel, std::uint8_t program) {
  return event(smf::channelEvent(0, 0xC0 | channel, program));
}

MidiFixture& MidiFixture::controller(std::uint8_t channel, std::uint8_t number, std::uint8_t value) {
  return event(smf::channelEvent(0, 0xB0 | channel, number, value));
}

MidiFixture& MidiFixture::tempo(std::uint32_t microsecondsPerQuarter) {
  return event(smf::tempoEvent(0, microsecondsPerQuarter));
}

MidiFixture& MidiFixture::lyric(std::string_view text) {
  return event(smf::metaEvent(0, smf::meta::Lyric, std::string(text)));
}

MidiFixture& MidiFixture::text(std::string_view text) {
  return event(smf::metaEvent(0, smf::meta::Text, std::string(text)));
}

MidiFixture& MidiFixture::timeSignature(std::uint8_t numerator, std::uint8_t denominatorPower,
                                        std::uint8_t clocksPerClick, std::uint8_t notated32ndsPerQuarter) {
  const std::string bytes{static_cast<char>(numerator), static_cast<char>(denominatorPower),
                          static_cast<char>(clocksPerClick), static_cast<char>(notated32ndsPerQuarter)};
  return event(smf::metaEvent(0, smf::meta::TimeSignature, bytes));
}

MidiFixture& MidiFixture::sysEx(std::string_view message) {
  return event(smf::sysExEvent(0, smf::SysExStatus, std::string(message) + '\xF7'));
}

MidiFixture& MidiFixture::endOfTrack() { return event(smf::endOfTrackEvent(0)); }

smf::File MidiFixture::file() const {
  smf::File complete = file_;
  for (smf::Track& each : complete.tracks) {
    if (each.events.empty() || !each.events.back().isMeta(smf::meta::EndOfTrack)) {
      each.events.push_back(smf::endOfTrackEvent(0));
    }
  }
  return complete;
}

std::string MidiFixture::bytes() const {
  const smf::Result<std::string> written = smf::write(file());
  EXPECT_TRUE(written.ok()) << written.error();
  return written.ok() ? written.value() : std::string();
}

QString MidiFixture::save(const QString& path) const {
  QFile out(path);
  const std::string data = bytes();
  EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(data.data(), static_cast<qint64>(data.size())) ==
                                                     static_cast<qint64>(data.size()))
      << path.toStdString() << ": " << out.errorString().toStdString();
  return path;
}

}  // namespace testing_support
