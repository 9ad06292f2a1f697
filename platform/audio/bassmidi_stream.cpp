// MIDI streams: creation, live events and marks.

#include "platform/audio/bassmidi.h"
#include "platform/audio/call_log.h"
#include "platform/audio/device.h"
#include "platform/audio/error_state.h"
#include "platform/audio/stream_registry.h"
#include "platform/smf/reader.h"

#include <QFile>
#include <QString>

#include <limits>

namespace {

constexpr DWORD kDefaultRate = 44100;
constexpr DWORD kMinRate = 8000;
constexpr DWORD kMaxRate = 96000;
constexpr DWORD kFailed = std::numeric_limits<DWORD>::max();

// The file's bytes from offset, length of them (0: to the end), or a BASS error code.
std::variant<QByteArray, int> fileBytes(const void* file, QWORD offset, QWORD length, DWORD flags, std::string& name) {
  const QString path = (flags & BASS_UNICODE) != 0 ? QString::fromUtf16(static_cast<const char16_t*>(file))
                                                   : QString::fromUtf8(static_cast<const char*>(file));
  name = path.toStdString();
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) return BASS_ERROR_FILEOPEN;
  if (offset > static_cast<QWORD>(input.size()) || !input.seek(static_cast<qint64>(offset))) return BASS_ERROR_FILEFORM;
  // What is not a MIDI file, or is far too large for one, is refused before it is read.
  const QWORD wanted = length == 0 ? static_cast<QWORD>(input.size()) - offset : length;
  if (!input.peek(4).startsWith("MThd") || wanted > smf::MaxFileBytes) return BASS_ERROR_FILEFORM;
  const QByteArray bytes = length == 0 ? input.readAll() : input.read(static_cast<qint64>(length));
  if (input.error() != QFileDevice::NoError) return BASS_ERROR_FILEOPEN;
  return bytes;
}

int checkFlagsAndRate(DWORD flags, DWORD& freq) {
  if ((flags & (BASS_SAMPLE_FLOAT | BASS_SAMPLE_8BITS)) != 0) return BASS_ERROR_FORMAT;  // 16-bit only
  const bool decoding = (flags & BASS_STREAM_DECODE) != 0;
  if (!decoding && !audio::Device::instance().isOpen()) return BASS_ERROR_INIT;
  if (freq == 0) freq = audio::Device::instance().isOpen() ? static_cast<DWORD>(audio::Device::instance().rate()) : kDefaultRate;
  if (freq < kMinRate || freq > kMaxRate) return BASS_ERROR_ILLPARAM;
  return BASS_OK;
}

HSTREAM createStream(std::string_view bytes, DWORD flags, DWORD freq, std::string name) {
  auto song = audio::MidiSong::fromBytes(bytes, freq);
  if (const int* error = std::get_if<int>(&song)) return audio::fail<HSTREAM>(*error);
  constexpr DWORD kKeptFlags = BASS_STREAM_DECODE | BASS_STREAM_AUTOFREE | BASS_MIDI_DECAYEND | BASS_UNICODE;
  auto stream = audio::MidiStream::create(std::get<0>(std::move(song)), flags & kKeptFlags, audio::defaultFontList(),
                                          std::move(name));
  if (const int* error = std::get_if<int>(&stream)) return audio::fail<HSTREAM>(*error);
  auto& created = std::get<0>(stream);
  const HSTREAM handle = audio::midiStreams().add(created);
  created->setHandle(handle);
  return audio::succeed(handle);
}

bool validEventValue(DWORD event, DWORD param) {
  switch (event) {
    case MIDI_EVENT_NOTE: return param <= 0x7F7F;
    case MIDI_EVENT_TEMPO: return param > 0 && param <= 0xFFFFFF;
    case MIDI_EVENT_TRANSPOSE: return param >= 52 && param <= 148;
    default: return param <= 127;
  }
}

bool knownEvent(DWORD event) {
  switch (event) {
    case MIDI_EVENT_NOTE:
    case MIDI_EVENT_PROGRAM:
    case MIDI_EVENT_VOLUME:
    case MIDI_EVENT_PAN:
    case MIDI_EVENT_REVERB:
    case MIDI_EVENT_CHORUS:
    case MIDI_EVENT_TEMPO:
    case MIDI_EVENT_TRANSPOSE: return true;
    default: return false;
  }
}

constexpr int kMidiChannelCount = 16;

}  // namespace

HSTREAM BASS_MIDI_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags, DWORD freq) {
  if (file == nullptr) return audio::fail<HSTREAM>(BASS_ERROR_FILEOPEN);
  if (const int error = checkFlagsAndRate(flags, freq); error != BASS_OK) return audio::fail<HSTREAM>(error);
  if (mem != 0) {
    if (length == 0) return audio::fail<HSTREAM>(BASS_ERROR_ILLPARAM);
    const std::string_view bytes(static_cast<const char*>(file) + offset, length);
    return createStream(bytes, flags, freq, {});
  }
  std::string name;
  auto bytes = fileBytes(file, offset, length, flags, name);
  if (const int* error = std::get_if<int>(&bytes)) return audio::fail<HSTREAM>(*error);
  const QByteArray& content = std::get<QByteArray>(bytes);
  return createStream(std::string_view(content.constData(), static_cast<std::size_t>(content.size())), flags, freq,
                      std::move(name));
}

BOOL BASS_MIDI_StreamEvent(HSTREAM handle, DWORD chan, DWORD event, DWORD param) {
  const auto result = [&]() -> BOOL {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::fail(BASS_ERROR_HANDLE);
    if (!knownEvent(event)) return audio::fail(BASS_ERROR_ILLTYPE);
    if ((chan >= kMidiChannelCount && event != MIDI_EVENT_TEMPO) || !validEventValue(event, param)) {
      return audio::fail(BASS_ERROR_ILLPARAM);
    }
    stream->event({event == MIDI_EVENT_TEMPO ? 0 : static_cast<int>(chan), event, param});
    return audio::succeed();
  }();
  return audio::logged(result, "BASS_MIDI_StreamEvent", handle, {chan, event, param});
}

DWORD BASS_MIDI_StreamGetEvent(HSTREAM handle, DWORD chan, DWORD event) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailed);
  if (chan >= kMidiChannelCount && event != MIDI_EVENT_TEMPO) return audio::failWith(BASS_ERROR_ILLPARAM, kFailed);
  const auto value = stream->eventValue(static_cast<int>(chan), event);
  if (!value) return audio::failWith(BASS_ERROR_ILLTYPE, kFailed);
  return audio::succeed(*value);
}

BOOL BASS_MIDI_StreamGetMark(HSTREAM handle, DWORD type, DWORD index, BASS_MIDI_MARK* mark) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::fail(BASS_ERROR_HANDLE);
  if (type != BASS_MIDI_MARK_LYRIC && type != BASS_MIDI_MARK_TEXT) return audio::fail(BASS_ERROR_ILLTYPE);
  const auto& marks = stream->song().marksOf(type);
  if (index >= marks.size()) return audio::fail(BASS_ERROR_ILLPARAM);
  if (mark == nullptr) return audio::fail(BASS_ERROR_ILLPARAM);
  const audio::SongMark& found = marks[index];
  // The text lives in the song, which lives as long as the stream.
  *mark = {found.track, static_cast<DWORD>(found.byte), found.text.c_str()};
  return audio::succeed();
}
