#pragma once
// The one output device of the process: opened by BASS_Init, closed by BASS_Free. Playing
// streams are mixed into it on the device's own thread.

#include "platform/audio/output_device.h"

#include <memory>
#include <mutex>

namespace audio {

class Device {
 public:
  static Device& instance();

  // BASS_ERROR_* code; BASS_OK when the device is open.
  int open(int device, int rate);
  // False when it was not open.
  bool close();
  bool isOpen() const;
  int rate() const;

 private:
  void render(std::int16_t* stereoFrames, std::size_t frameCount);

  mutable std::mutex mutex_;
  std::unique_ptr<OutputDevice> output_;
};

}  // namespace audio
