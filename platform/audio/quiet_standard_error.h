#pragma once
// The sound libraries report every device they probe and fail on (ALSA, JACK, OSS) on the
// process's standard error; a user sees dozens of such lines before any window. While one of these
// lives, standard error goes nowhere.

namespace audio {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;  // the standard error to put back; -1 when it could not be moved aside
};

}  // namespace audio
