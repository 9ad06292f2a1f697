#pragma once
// The per-thread error code behind BASS_ErrorGetCode: every public call sets it, to BASS_OK on
// success, so a caller on any thread reads the outcome of its own last call.

#include "platform/audio/bass.h"

namespace audio {

void setLastError(int code);
int lastError();

// Records code and returns failure (0 / FALSE) of the caller's result type.
template <typename Result = BOOL>
Result fail(int code) {
  setLastError(code);
  return Result{};
}

// Records success and returns value.
template <typename Result>
Result succeed(Result value) {
  setLastError(BASS_OK);
  return value;
}

inline BOOL succeed() { return succeed<BOOL>(kTrue); }

}  // namespace audio
