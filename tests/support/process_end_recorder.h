#pragma once
// Records the program's requests to end the process instead of ending the test program.

#include "platform/forms/process_end.h"

namespace testing_support {

class ScopedProcessEndRecorder {
 public:
  ScopedProcessEndRecorder() {
    forms::setProcessEndForTesting([this] { ++count_; });
  }
  ~ScopedProcessEndRecorder() { forms::setProcessEndForTesting({}); }
  ScopedProcessEndRecorder(const ScopedProcessEndRecorder&) = delete;
  ScopedProcessEndRecorder& operator=(const ScopedProcessEndRecorder&) = delete;

  int count() const { return count_; }
  bool ended() const { return count_ > 0; }

 private:
  int count_ = 0;
};

}  // namespace testing_support
