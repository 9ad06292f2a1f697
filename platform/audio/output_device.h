#pragma once
// Where played audio goes: the default PortAudio output, or a silent device that consumes audio
// at real-time pace on a machine without one. The device pulls interleaved 16-bit stereo frames
// from its render callback on its own thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace audio {

using RenderCallback = std::function<void(std::int16_t* stereoFrames, std::size_t frameCount)>;

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual int rate() const = 0;
  // False for the silent device.
  virtual bool audible() const = 0;
};

// PortAudio's default output at rate; null when there is none or it cannot open.
std::unique_ptr<OutputDevice> openPortAudioDevice(int rate, RenderCallback render);

// Always opens. speed > 1 consumes audio faster than real time (tests).
std::unique_ptr<OutputDevice> openSilentDevice(int rate, RenderCallback render, double speed = 1.0);

}  // namespace audio
