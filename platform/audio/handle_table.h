#pragma once
// Handles of devices' objects (streams, fonts, syncs, effects): 32-bit, never reused within a
// run, and safe to look up from any thread. A lookup hands out shared ownership, so an object
// freed on one thread stays alive for a call already using it on another.

#include "platform/audio/bass.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

// One counter for every kind of object, so a handle of one kind is never taken for another.
DWORD nextHandle();

template <typename Object>
class HandleTable {
 public:
  DWORD add(std::shared_ptr<Object> object) {
    const DWORD handle = nextHandle();
    std::lock_guard lock(mutex_);
    objects_.emplace(handle, std::move(object));
    return handle;
  }

  std::shared_ptr<Object> find(DWORD handle) const {
    std::lock_guard lock(mutex_);
    const auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }

  // Removes the object and returns it (null when the handle is unknown or already freed).
  std::shared_ptr<Object> remove(DWORD handle) {
    std::lock_guard lock(mutex_);
    const auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  // Removes every object and returns them, so the caller releases them outside the lock.
  std::vector<std::shared_ptr<Object>> removeAll() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Object>> all;
    all.reserve(objects_.size());
    for (auto& entry : objects_) all.push_back(std::move(entry.second));
    objects_.clear();
    return all;
  }

 private:
  mutable std::mutex mutex_;
  std::map<DWORD, std::shared_ptr<Object>> objects_;
};

}  // namespace audio
