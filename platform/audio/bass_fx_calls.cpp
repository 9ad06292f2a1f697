// Effects on streams: the peaking equaliser and the compressor.

#include "platform/audio/bass_fx.h"
#include "platform/audio/call_log.h"
#include "platform/audio/error_state.h"
#include "platform/audio/stream_registry.h"

namespace {

// Logs the effect's type and the record's bytes.
BOOL logParameters(BOOL result, HFX handle, const void* params) {
  const auto slot = audio::effectSlots().find(handle);
  if (!slot || params == nullptr) return audio::logged(result, "BASS_FXSetParameters", handle);
  return audio::logged(result, "BASS_FXSetParameters", handle, {slot->type},
                       std::string(static_cast<const char*>(params), audio::parameterRecordSize(slot->type)));
}

}  // namespace

HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority) {
  const auto set = [&]() -> HFX {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream) return audio::fail<HFX>(BASS_ERROR_HANDLE);
    const HFX fx = stream->effects().add(type, priority);
    return fx != 0 ? audio::succeed(fx) : audio::fail<HFX>(BASS_ERROR_ILLTYPE);
  }();
  return audio::logged(set, "BASS_ChannelSetFX", handle, {type, priority});
}

BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx) {
  const auto remove = [&]() -> BOOL {
    const auto stream = audio::midiStreams().find(handle);
    if (!stream || !stream->effects().remove(fx)) return audio::fail(BASS_ERROR_HANDLE);
    return audio::succeed();
  }();
  return audio::logged(remove, "BASS_ChannelRemoveFX", handle, {fx});
}

BOOL BASS_FXSetParameters(HFX handle, const void* params) {
  const auto set = [&]() -> BOOL {
    const auto slot = audio::effectSlots().find(handle);
    if (!slot) return audio::fail(BASS_ERROR_HANDLE);
    if (params == nullptr || !slot->effect->setParameters(params)) return audio::fail(BASS_ERROR_ILLPARAM);
    return audio::succeed();
  }();
  return audio::CallLog::enabled() ? logParameters(set, handle, params) : set;
}

BOOL BASS_FXGetParameters(HFX handle, void* params) {
  const auto slot = audio::effectSlots().find(handle);
  if (!slot) return audio::fail(BASS_ERROR_HANDLE);
  if (params == nullptr || !slot->effect->getParameters(params)) return audio::fail(BASS_ERROR_ILLPARAM);
  return audio::succeed();
}
