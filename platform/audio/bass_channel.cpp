// Channel calls on streams: transport, positions, data, attributes and syncs.

#include "platform/audio/bass.h"
#include "platform/audio/bassmidi.h"
#include "platform/audio/call_log.h"
#include "platform/audio/error_state.h"
#include "platform/audio/stream_registry.h"

#include <cmath>
#include <limits>

namespace {

constexpr QWORD kFailedPosition = std::numeric_limits<QWORD>::max();
constexpr DWORD kFailedData = std::numeric_limits<DWORD>::max();
constexpr QWORD kBytesPerFrame = 4;
constexpr DWORD kChannels = 2;
constexpr DWORD kBitsPerSample = 16;

BOOL result(int error) { return error == BASS_OK ? audio::succeed() : audio::fail(error); }

}  // namespace

BOOL BASS_StreamFree(HSTREAM handle) {
  const BOOL freed = audio::freeStream(handle) ? audio::succeed() : audio::fail(BASS_ERROR_HANDLE);
  return audio::logged(freed, "BASS_StreamFree", handle);
}

HSTREAM BASS_StreamCreateURL(const char* url, DWORD /*offset*/, DWORD /*flags*/, DOWNLOADPROC* /*proc*/, void* /*user*/) {
  return audio::fail<HSTREAM>(url == nullptr ? BASS_ERROR_ILLPARAM : BASS_ERROR_FILEOPEN);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
  const auto stream = audio::midiStreams().find(handle);
  const BOOL played = stream ? result(stream->play(restart != 0)) : audio::fail(BASS_ERROR_HANDLE);
  return audio::logged(played, "BASS_ChannelPlay", handle, {restart});
}

BOOL BASS_ChannelPause(DWORD handle) {
  const auto stream = audio::midiStreams().find(handle);
  const BOOL paused = stream ? result(stream->pause()) : audio::fail(BASS_ERROR_HANDLE);
  return audio::logged(paused, "BASS_ChannelPause", handle);
}

DWORD BASS_ChannelIsActive(DWORD handle) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith<DWORD>(BASS_ERROR_HANDLE, BASS_ACTIVE_STOPPED);
  return audio::succeed(stream->activity());
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::fail(BASS_ERROR_HANDLE);
  if (info == nullptr) return audio::fail(BASS_ERROR_ILLPARAM);
  *info = {stream->rate(),
           kChannels,
           stream->flags(),
           BASS_CTYPE_STREAM_MIDI,
           kBitsPerSample,
           0,
           0,
           stream->filename().empty() ? nullptr : stream->filename().c_str()};
  return audio::succeed();
}

QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailedPosition);
  switch (mode) {
    case BASS_POS_BYTE: return audio::succeed(stream->song().lengthFrames() * kBytesPerFrame);
    case BASS_POS_MIDI_TICK: return audio::succeed(stream->song().endTick());
    default: return audio::failWith(BASS_ERROR_NOTAVAIL, kFailedPosition);
  }
}

QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailedPosition);
  const std::uint64_t frame = stream->positionFrames();
  switch (mode) {
    case BASS_POS_BYTE: return audio::succeed(frame * kBytesPerFrame);
    case BASS_POS_MIDI_TICK: return audio::succeed(stream->song().tickAtFrame(frame));
    default: return audio::failWith(BASS_ERROR_NOTAVAIL, kFailedPosition);
  }
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode) {
  const auto set = [&]() -> BOOL {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::fail(BASS_ERROR_HANDLE);
    switch (mode) {
      case BASS_POS_BYTE: return result(stream->seek(pos / kBytesPerFrame));
      case BASS_POS_MIDI_TICK:
        if (pos > stream->song().endTick()) return audio::fail(BASS_ERROR_POSITION);
        return result(stream->seek(stream->song().frameOfTick(pos)));
      default: return audio::fail(BASS_ERROR_NOTAVAIL);
    }
  }();
  return audio::logged(set, "BASS_ChannelSetPosition", handle, {static_cast<std::int64_t>(pos), mode});
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, -1.0);
  return audio::succeed(static_cast<double>(pos) / static_cast<double>(stream->rate() * kBytesPerFrame));
}

QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailedPosition);
  if (!(pos >= 0)) return audio::failWith(BASS_ERROR_ILLPARAM, kFailedPosition);
  constexpr double tolerance = 1e-6;  // of a frame: floating-point error, not a real difference
  const double frames = std::floor(pos * stream->rate() + tolerance);
  return audio::succeed(static_cast<QWORD>(frames) * kBytesPerFrame);
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::failWith(BASS_ERROR_HANDLE, kFailedData);
  if (buffer == nullptr) return audio::failWith(BASS_ERROR_ILLPARAM, kFailedData);
  const auto frames = length / kBytesPerFrame;
  const auto decoded = stream->decode(static_cast<std::int16_t*>(buffer), frames);
  if (const int* error = std::get_if<int>(&decoded)) return audio::failWith(*error, kFailedData);
  return audio::succeed(static_cast<DWORD>(std::get<std::size_t>(decoded) * kBytesPerFrame));
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::fail(BASS_ERROR_HANDLE);
  if (attrib != BASS_ATTRIB_VOL) return audio::fail(BASS_ERROR_ILLTYPE);
  if (!(value >= 0.0F)) return audio::fail(BASS_ERROR_ILLPARAM);
  stream->setVolume(value);
  return audio::succeed();
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream) return audio::fail(BASS_ERROR_HANDLE);
  if (attrib != BASS_ATTRIB_VOL) return audio::fail(BASS_ERROR_ILLTYPE);
  if (value == nullptr) return audio::fail(BASS_ERROR_ILLPARAM);
  *value = stream->volume();
  return audio::succeed();
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user) {
  const auto set = [&]() -> HSYNC {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::fail<HSYNC>(BASS_ERROR_HANDLE);
    if (!audio::SyncList::supports(type)) return audio::fail<HSYNC>(BASS_ERROR_ILLTYPE);
    if (proc == nullptr) return audio::fail<HSYNC>(BASS_ERROR_ILLPARAM);
    return audio::succeed(stream->setSync(type, param, proc, user));
  }();
  return audio::logged(set, "BASS_ChannelSetSync", handle,
                       {type, static_cast<std::int64_t>(param), static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(user))});
}

BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync) {
  const auto stream = audio::midiStreams().find(handle);
  if (!stream || !stream->removeSync(sync)) return audio::fail(BASS_ERROR_HANDLE);
  return audio::succeed();
}
