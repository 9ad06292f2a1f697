#pragma once
// A record of the calls the programs make into the audio library, for tests of the windows: a
// test enables it, drives a window, and asserts which calls were made, with what, in what order.
// Disabled (the normal case) it costs one atomic load per call.

#include "platform/audio/bass.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

struct LoggedCall {
  std::string function;  // "BASS_MIDI_StreamEvent", ...
  DWORD handle = 0;      // the stream (or effect, for BASS_FXSetParameters)
  // The call's other arguments in order: StreamEvent {channel, event, param}; ChannelSetSync
  // {type, param, user as an integer}; StreamSetFonts {font, preset, bank of each entry};
  // ChannelSetFX {type, priority}; ChannelRemoveFX {fx}; FXSetParameters {effect type}; ChannelPlay
  // {restart}; ChannelSetPosition {pos, mode}; ChannelPause and StreamFree {}.
  std::vector<std::int64_t> arguments;
  std::string record;  // FXSetParameters: the parameter record's bytes
  bool succeeded = false;

  friend bool operator==(const LoggedCall&, const LoggedCall&) = default;
};

class CallLog {
 public:
  static void start();  // clears the log and starts recording
  static void stop();
  static bool enabled() { return enabled_.load(std::memory_order_relaxed); }

  // Records a call when enabled.
  static void record(LoggedCall call);

  static std::vector<LoggedCall> calls();
  static void clear();
  // The calls of one function, in order.
  static std::vector<LoggedCall> callsOf(const std::string& function);

  // Records for as long as the scope lives.
  class Scope {
   public:
    Scope() { start(); }
    ~Scope() { stop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  static inline std::atomic<bool> enabled_{false};
};

// Records the call (when the log is enabled) and returns result unchanged, so the public
// functions log with one line: return logged(result, "BASS_ChannelPlay", handle, {restart});
template <typename Result>
Result logged(Result result, const char* function, DWORD handle, std::vector<std::int64_t> arguments = {},
              std::string record = {}) {
  if (CallLog::enabled()) {
    CallLog::record({function, handle, std::move(arguments), std::move(record), result != Result{}});
  }
  return result;
}

}  // namespace audio
