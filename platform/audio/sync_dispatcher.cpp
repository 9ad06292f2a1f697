/*
 * Runs posted tasks on one thread, oldest first, from a queue guarded by a mutex.
 */
#include "platform/audio/sync_dispatcher.h"

namespace audio {

SyncDispatcher& SyncDispatcher::instance() {
  static SyncDispatcher dispatcher;
  return dispatcher;
}

SyncDispatcher::SyncDispatcher() : thread_([this](std::stop_token stop) { run(stop); }) {}

void SyncDispatcher::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SyncDispatcher::run(const std::stop_token& stop) {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // On a stop request this stays true while tasks remain, so queued work still runs.
      if (!wake_.wait(lock, stop, [&] { return !tasks_.empty(); })) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Called unlocked, so a task may itself post.
    task();
  }
}

}  // namespace audio
