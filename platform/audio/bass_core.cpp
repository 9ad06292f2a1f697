// Device, configuration, version and error functions.

#include "platform/audio/bass.h"
#include "platform/audio/bass_fx.h"
#include "platform/audio/device.h"
#include "platform/audio/error_state.h"
#include "platform/audio/stream_registry.h"
#include "platform/audio/version_words.h"

#include <atomic>

namespace {

std::atomic<DWORD> reportedBassVersion{audio::kBassVersion};
std::atomic<DWORD> reportedFxVersion{audio::kBassFxVersion};

}  // namespace

void audio::setReportedVersions(DWORD bass, DWORD fx) {
  reportedBassVersion = bass != 0 ? bass : kBassVersion;
  reportedFxVersion = fx != 0 ? fx : kBassFxVersion;
}

DWORD BASS_GetVersion() { return reportedBassVersion; }

DWORD BASS_FX_GetVersion() { return reportedFxVersion; }

BOOL BASS_Init(int device, DWORD freq, DWORD /*flags*/, void* /*win*/, const void* /*clsid*/) {
  const int error = audio::Device::instance().open(device, static_cast<int>(freq));
  return error == BASS_OK ? audio::succeed() : audio::fail(error);
}

BOOL BASS_Free() {
  audio::freeAllStreams();
  return audio::Device::instance().close() ? audio::succeed() : audio::fail(BASS_ERROR_INIT);
}

BOOL BASS_SetConfig(DWORD option, DWORD value) {
  switch (option) {
    // Effects are always processed in floating point; the option is accepted for its callers.
    case BASS_CONFIG_FLOATDSP: return value <= 1 ? audio::succeed() : audio::fail(BASS_ERROR_ILLPARAM);
    default: return audio::fail(BASS_ERROR_ILLTYPE);
  }
}

int BASS_ErrorGetCode() { return audio::lastError(); }
