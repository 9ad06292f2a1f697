#pragma once
// Hands the newest value published by a control thread to the audio thread, which must neither
// block nor allocate or free memory. The audio thread swaps the value in; the value it gives up
// in exchange waits here and is freed by the next publish(), on the publishing thread.

#include <mutex>
#include <utility>

namespace audio {

template <typename Value>
class ParameterHandover {
 public:
  void publish(Value value) {
    std::lock_guard lock(mutex_);
    std::swap(waiting_, value);
    fresh_ = true;
  }

  // Swaps the newest published value into current and returns true, or returns false when
  // nothing new was published or a publish is under way (the value comes on a later call).
  bool take(Value& current) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return false;
    std::swap(current, waiting_);
    fresh_ = false;
    return true;
  }

 private:
  std::mutex mutex_;
  Value waiting_{};
  bool fresh_ = false;
};

}  // namespace audio
