#pragma once
// The one output device of the process: opened by BASS_Init, closed by BASS_Free. Playing
// streams are mixed into it on the device's own thread.

#include "platform/audio/mix_source.h"
#include "platform/audio/output_device.h"

#include <memory>
#include <mutex>
#include <vector>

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

  // The source is mixed from the next block on (once, however often it is added).
  void add(std::shared_ptr<MixSource> source);
  // Safe from the device thread, and from a source's own sync procedures.
  void remove(const MixSource* source);

 private:
  void render(std::int16_t* stereoFrames, std::size_t frameCount);

  mutable std::mutex mutex_;
  std::unique_ptr<OutputDevice> output_;

  std::mutex sourcesMutex_;
  std::vector<std::shared_ptr<MixSource>> sources_;
  // Device thread only: the sources of the block being mixed, and the mix.
  std::vector<std::shared_ptr<MixSource>> mixing_;
  std::vector<float> mix_;
};

}  // namespace audio
