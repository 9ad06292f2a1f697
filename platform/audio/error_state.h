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

// Records code and returns value, for results whose failure is not 0 ((DWORD)-1, -1.0 ...).
template <typename Result>
Result failWith(int code, Result value) {
  setLastError(code);
  return value;
}

// Records success and returns value.
template <typename Result>
Result succeed(Result value) {
  setLastError(BASS_OK);
  return value;
}

inline BOOL succeed() { return succeed<BOOL>(kTrue); }

}  // namespace audio
