#include "platform/audio/output_device.h"
#include "platform/audio/quiet_standard_error.h"

#include <portaudio.h>

namespace audio {
namespace {

constexpr unsigned long kFramesPerBuffer = 256;

class PortAudioDevice final : public OutputDevice {
 public:
  PortAudioDevice(int rate, RenderCallback render) : rate_(rate), render_(std::move(render)) {}

  ~PortAudioDevice() override {
    const QuietStandardError closing;
    if (stream_ != nullptr) {
      Pa_StopStream(stream_);
      Pa_CloseStream(stream_);
    }
    if (initialized_) Pa_Terminate();
  }

  PortAudioDevice(const PortAudioDevice&) = delete;
  PortAudioDevice& operator=(const PortAudioDevice&) = delete;

  bool open() {
    const QuietStandardError probing;
    initialized_ = Pa_Initialize() == paNoError;
    if (!initialized_) return false;
    const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    if (device == paNoDevice) return false;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    if (info == nullptr || info->maxOutputChannels < 2) return false;
    PaStreamParameters output{};
    output.device = device;
    output.channelCount = 2;
    output.sampleFormat = paInt16;
    output.suggestedLatency = info->defaultLowOutputLatency;
    if (Pa_OpenStream(&stream_, nullptr, &output, rate_, kFramesPerBuffer, paNoFlag, &PortAudioDevice::callback,
                      this) != paNoError) {
      stream_ = nullptr;
      return false;
    }
    return Pa_StartStream(stream_) == paNoError;
  }

  int rate() const override { return rate_; }
  bool audible() const override { return true; }

 private:
  static int callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                      PaStreamCallbackFlags, void* self) {
    static_cast<PortAudioDevice*>(self)->render_(static_cast<std::int16_t*>(output), frames);
    return paContinue;
  }

  int rate_;
  RenderCallback render_;
  bool initialized_ = false;
  PaStream* stream_ = nullptr;
};

}  // namespace

std::unique_ptr<OutputDevice> openPortAudioDevice(int rate, RenderCallback render) {
  auto device = std::make_unique<PortAudioDevice>(rate, std::move(render));
  if (!device->open()) return nullptr;
  return device;
}

}  // namespace audio
