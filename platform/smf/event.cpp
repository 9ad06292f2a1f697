#include "platform/smf/event.h"

#include "platform/smf/hex_text.h"

#include <utility>

namespace smf {

namespace {

Event makeEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::string bytes) {
  Event event;
  event.delta = delta;
  event.status = status;
  event.data1 = data1;
  event.data2 = data2;
  event.bytes = std::move(bytes);
  return event;
}

}  // namespace

Event channelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  return makeEvent(delta, status, data1, data2, {});
}

Event metaEvent(std::uint32_t delta, std::uint8_t type, std::string bytes) {
  return makeEvent(delta, MetaStatus, type, 0, std::move(bytes));
}

Event sysExEvent(std::uint32_t delta, std::uint8_t status, std::string bytes) {
  return makeEvent(delta, status, 0, 0, std::move(bytes));
}

Event tempoEvent(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
  std::string bytes{static_cast<char>(microsecondsPerQuarter >> 16), static_cast<char>(microsecondsPerQuarter >> 8),
                    static_cast<char>(microsecondsPerQuarter)};
  return metaEvent(delta, meta::Tempo, std::move(bytes));
}

Event endOfTrackEvent(std::uint32_t delta) { return metaEvent(delta, meta::EndOfTrack, {}); }

std::optional<std::uint32_t> tempoOf(const Event& event) {
  if (!event.isMeta(meta::Tempo) || event.bytes.size() < 3) return std::nullopt;
  const auto byteAt = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(event.bytes[i])); };
  const std::uint32_t tempo = byteAt(0) << 16 | byteAt(1) << 8 | byteAt(2);
  if (tempo == 0) return std::nullopt;
  return tempo;
}

std::string whyInvalid(const Event& event) {
  if (event.delta > MaxVariableLength) {
    return "delta time " + std::to_string(event.delta) + " is above " + std::to_string(MaxVariableLength);
  }
  if (event.isChannel()) {
    if (event.data1 > 0x7F) return "data byte " + hexByte(event.data1) + " is above 0x7F";
    if (event.data2 > 0x7F) return "data byte " + hexByte(event.data2) + " is above 0x7F";
    if (channelDataLength(event.status) == 1 && event.data2 != 0) {
      return "status " + hexByte(event.status) + " has no second data byte";
    }
    return {};
  }
  if (!event.isMeta() && !event.isSysEx()) return "status " + hexByte(event.status) + " cannot stand in a MIDI file";
  if (event.isSysEx() && event.data1 != 0) return "a system-exclusive event has no type byte";
  if (event.data2 != 0) return "status " + hexByte(event.status) + " has no second data byte";
  if (event.bytes.size() > MaxVariableLength) {
    return "a payload of " + std::to_string(event.bytes.size()) + " bytes is above " + std::to_string(MaxVariableLength);
  }
  return {};
}

}  // namespace smf
