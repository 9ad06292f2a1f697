/*
 * Keeps one stream's syncs in the order they were added, under a mutex. Flags are split from the
 * type on entry, so later lookups compare bare types. Matching syncs are copied out for the caller
 * to invoke, and no procedure runs under the lock.
 */
#include "platform/audio/sync_list.h"

#include "platform/audio/bassmidi.h"
#include "platform/audio/handle_table.h"

#include <algorithm>

namespace audio {
namespace {

constexpr DWORD kFlags = BASS_SYNC_MIXTIME | BASS_SYNC_ONETIME;

}  // namespace

bool SyncList::supports(DWORD type) {
  switch (type & ~kFlags) {
    case BASS_SYNC_END:
    case BASS_SYNC_SETPOS:
    case BASS_SYNC_MIDI_LYRIC:
    case BASS_SYNC_MIDI_TEXT:
    case BASS_SYNC_MIDI_EVENT: return true;
    default: return false;
  }
}

HSYNC SyncList::add(DWORD type, QWORD param, SYNCPROC* proc, void* user) {
  const HSYNC handle = nextHandle();
  std::lock_guard lock(mutex_);
  syncs_.push_back({handle, type & ~kFlags, param, (type & BASS_SYNC_MIXTIME) != 0, (type & BASS_SYNC_ONETIME) != 0,
                    proc, user});
  return handle;
}

bool SyncList::remove(HSYNC handle) {
  std::lock_guard lock(mutex_);
  return std::erase_if(syncs_, [&](const Sync& sync) { return sync.handle == handle; }) > 0;
}

void SyncList::clear() {
  std::lock_guard lock(mutex_);
  syncs_.clear();
}

void SyncList::collect(DWORD type, DWORD eventType, DWORD data, std::vector<DueSync>& due) {
  std::lock_guard lock(mutex_);
  for (auto it = syncs_.begin(); it != syncs_.end();) {
    // The param narrows the match for MIDI event syncs only; for other types it is ignored.
    if (it->type != type || (type == BASS_SYNC_MIDI_EVENT && it->param != eventType)) {
      ++it;
      continue;
    }
    // Copied before the erase below; a later remove or clear cannot take it back out of due.
    due.push_back({it->proc, it->handle, data, it->user, it->mixtime});
    it = it->onetime ? syncs_.erase(it) : std::next(it);
  }
}

std::uint64_t SyncList::eventTypes() const {
  std::uint64_t types = 0;
  std::lock_guard lock(mutex_);
  for (const Sync& sync : syncs_) {
    // Shifting by 64 or more would be undefined, so such params set no bit. Param 3 sets bit 3,
    // value 8.
    if (sync.type == BASS_SYNC_MIDI_EVENT && sync.param < 64) types |= std::uint64_t{1} << sync.param;
  }
  return types;
}

}  // namespace audio
