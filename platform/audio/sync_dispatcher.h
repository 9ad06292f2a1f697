#pragma once
// The engine's own thread for ordinary (not mixtime) syncs of playing streams: each is called
// there, one after another in the order the events happened, so a slow sync procedure never
// holds up the audio. The engine also hands it work that must not run on the device thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace audio {

class SyncDispatcher {
 public:
  static SyncDispatcher& instance();

  void post(std::function<void()> task);

 private:
  SyncDispatcher();
  void run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> tasks_;
  std::jthread thread_;  // last: stops before the queue goes
};

}  // namespace audio
