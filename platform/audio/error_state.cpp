#include "platform/audio/error_state.h"

namespace audio {
namespace {
thread_local int threadError = BASS_OK;
}

void setLastError(int code) { threadError = code; }

int lastError() { return threadError; }

}  // namespace audio
