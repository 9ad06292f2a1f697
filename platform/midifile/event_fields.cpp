#include "platform/midifile/event_fields.h"

#include "platform/forms/codepage.h"

#include <cstdint>
#include <string>

namespace MidifileLib {
namespace {

// Meta types 1 to 15 carry text (text, copyright, name, lyric, marker, cue point...).
bool carriesText(std::uint8_t metaType) { return metaType >= 1 && metaType <= 15; }

std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value); }

std::string channelDataBytes(const smf::Event& event) {
  std::string bytes{static_cast<char>(event.data1)};
  if (smf::channelDataLength(event.status) == 2) bytes.push_back(static_cast<char>(event.data2));
  return bytes;
}

std::string metaPayload(const EventFields& fields) {
  const std::uint8_t type = byteOf(fields.data1);
  if (carriesText(type) && fields.textSet) return forms::encodeSongText(fields.text, fields.textEncoding);
  if (type == smf::meta::Tempo && fields.tempoSet) {
    return smf::tempoEvent(0, static_cast<std::uint32_t>(fields.tempo)).bytes;
  }
  return forms::toAnsi(fields.buffer);
}

}  // namespace

EventFields fieldsOf(const smf::Event& event) {
  EventFields fields;
  fields.status = event.status;
  fields.data1 = event.data1;
  fields.data2 = event.data2;
  fields.time = static_cast<int>(event.delta);
  fields.buffer = forms::fromAnsi(event.isChannel() ? channelDataBytes(event) : event.bytes);
  if (event.isMeta() && carriesText(event.data1)) {
    const forms::SongText decoded = forms::decodeSongText(event.bytes);
    fields.text = decoded.text;
    fields.textEncoding = decoded.encoding;
  }
  if (const auto tempo = smf::tempoOf(event)) fields.tempo = *tempo;
  return fields;
}

smf::Event eventFrom(const EventFields& fields) {
  const std::uint8_t status = byteOf(fields.status);
  const auto delta = static_cast<std::uint32_t>(fields.time);
  if (status == smf::MetaStatus) return smf::metaEvent(delta, byteOf(fields.data1), metaPayload(fields));
  if (status == smf::SysExStatus || status == smf::SysExEscapeStatus) {
    return smf::sysExEvent(delta, status, forms::toAnsi(fields.buffer));
  }
  return smf::channelEvent(delta, status, byteOf(fields.data1), byteOf(fields.data2));
}

QString whyInvalidStatus(int status) {
  const bool channel = status >= 0x80 && status <= 0xEF;
  if (channel || status == smf::MetaStatus || status == smf::SysExStatus || status == smf::SysExEscapeStatus) return {};
  return QStringLiteral("%1 is not the status byte of a MIDI file event").arg(status);
}

QString whyInvalidDataByte(int value) {
  if (value >= 0 && value <= 0x7F) return {};
  return QStringLiteral("%1 is not a data byte (0 to 127)").arg(value);
}

QString whyInvalidTime(int ticks) {
  if (ticks >= 0 && static_cast<std::uint32_t>(ticks) <= smf::MaxVariableLength) return {};
  return QStringLiteral("%1 is not a delta time (0 to %2 ticks)").arg(ticks).arg(smf::MaxVariableLength);
}

QString whyInvalidTempo(double microsecondsPerQuarter) {
  // Exactly the values that round (halves to even) to 1 .. MaxTempo; NaN fails the comparisons.
  if (microsecondsPerQuarter > 0.5 && microsecondsPerQuarter < smf::MaxTempo + 0.5) return {};
  return QStringLiteral("%1 is not a tempo (1 to %2 microseconds per quarter note)")
      .arg(microsecondsPerQuarter)
      .arg(smf::MaxTempo);
}

QString whyInvalidText(const QString& text) {
  if (forms::isAnsiRepresentable(text)) return {};
  return QStringLiteral("\"%1\" holds characters that Windows-1252 text cannot hold").arg(text);
}

QString whyInvalidSongText(const QString& text, forms::SongTextEncoding encoding) {
  return encoding == forms::SongTextEncoding::Utf8 ? QString() : whyInvalidText(text);
}

}  // namespace MidifileLib
