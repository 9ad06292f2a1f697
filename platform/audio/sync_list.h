#pragma once
// The syncs set on one stream: who waits for which event, and what to call. Any thread may add
// and remove syncs while the stream's rendering thread looks up the ones an event is due for.

#include "platform/audio/bass.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace audio {

// A sync an event is due for, ready to be called.
struct DueSync {
  SYNCPROC* proc = nullptr;
  HSYNC handle = 0;
  DWORD data = 0;
  void* user = nullptr;
  bool mixtime = false;
};

class SyncList {
 public:
  // Whether the type (without flags) is one a MIDI stream can fire.
  static bool supports(DWORD type);

  // type may carry BASS_SYNC_MIXTIME and BASS_SYNC_ONETIME.
  HSYNC add(DWORD type, QWORD param, SYNCPROC* proc, void* user);
  bool remove(HSYNC handle);
  void clear();

  // Appends the syncs of the type (for BASS_SYNC_MIDI_EVENT, those waiting for eventType) to
  // due, each with data; one-time syncs are removed as they are taken.
  void collect(DWORD type, DWORD eventType, DWORD data, std::vector<DueSync>& due);

  // Bit n set: a BASS_SYNC_MIDI_EVENT sync waits for event type n (below 64).
  std::uint64_t eventTypes() const;

 private:
  struct Sync {
    HSYNC handle;
    DWORD type;  // without flags
    QWORD param;
    bool mixtime;
    bool onetime;
    SYNCPROC* proc;
    void* user;
  };

  mutable std::mutex mutex_;
  std::vector<Sync> syncs_;
};

}  // namespace audio
