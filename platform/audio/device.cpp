#include "platform/audio/device.h"

#include "platform/audio/bass.h"
#include "platform/audio/device_choice.h"
#include "platform/audio/effects/sample_convert.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace audio {
namespace {

std::atomic<DeviceChoice> defaultChoice{DeviceChoice::PortAudioOrSilent};
std::atomic<double> silentSpeed{1.0};

constexpr int kDefaultDevice = -1;
constexpr int kSilentDevice = 0;

// Every player of the process opens its own output, and each finds the same machine: the user is
// told once.
void sayPlaybackIsSilent() {
  static std::once_flag said;
  std::call_once(said, [] { std::fputs("No sound device could be opened: playback is silent.\n", stderr); });
}

}  // namespace

void setDefaultDeviceChoice(DeviceChoice choice, double speed) {
  defaultChoice = choice;
  silentSpeed = speed;
}

std::unique_ptr<OutputDevice> openDefaultOutput(int rate, RenderCallback render) {
  std::unique_ptr<OutputDevice> output;
  switch (defaultChoice.load()) {
    case DeviceChoice::Unavailable: return nullptr;
    case DeviceChoice::PortAudioOrSilent:
      output = openPortAudioDevice(rate, render);
      // The probing is silenced: this one line says what the user will (not) hear.
      if (!output) sayPlaybackIsSilent();
      break;
    case DeviceChoice::Silent: break;
  }
  if (!output) output = openSilentDevice(rate, std::move(render), silentSpeed);
  return output;
}

Device& Device::instance() {
  static Device device;
  return device;
}

int Device::open(int device, int rate) {
  if (device != kDefaultDevice && device != kSilentDevice) return BASS_ERROR_DEVICE;
  if (rate <= 0) return BASS_ERROR_FREQ;
  std::lock_guard lock(mutex_);
  if (output_) return BASS_ERROR_ALREADY;
  auto render = [this](std::int16_t* frames, std::size_t count) { this->render(frames, count); };
  output_ = device == kSilentDevice ? openSilentDevice(rate, render, silentSpeed) : openDefaultOutput(rate, render);
  return output_ ? BASS_OK : BASS_ERROR_DRIVER;
}

bool Device::close() {
  std::unique_ptr<OutputDevice> closing;
  {
    std::lock_guard lock(mutex_);
    closing = std::move(output_);
  }
  {
    std::lock_guard lock(sourcesMutex_);
    sources_.clear();
  }
  return closing != nullptr;  // the device thread ends as closing goes, outside the lock
}

bool Device::isOpen() const {
  std::lock_guard lock(mutex_);
  return output_ != nullptr;
}

int Device::rate() const {
  std::lock_guard lock(mutex_);
  return output_ ? output_->rate() : 0;
}

void Device::add(std::shared_ptr<MixSource> source) {
  std::lock_guard lock(sourcesMutex_);
  if (std::ranges::find(sources_, source) == sources_.end()) sources_.push_back(std::move(source));
}

void Device::remove(const MixSource* source) {
  std::lock_guard lock(sourcesMutex_);
  std::erase_if(sources_, [&](const auto& each) { return each.get() == source; });
}

void Device::render(std::int16_t* stereoFrames, std::size_t frameCount) {
  {
    std::lock_guard lock(sourcesMutex_);
    mixing_.assign(sources_.begin(), sources_.end());
  }
  mix_.assign(frameCount * 2, 0.0F);
  for (const auto& source : mixing_) {
    if (!source->mixInto(mix_.data(), frameCount)) remove(source.get());
  }
  // Sources freed meanwhile are released here, never while the lock is held.
  mixing_.clear();
  toInt16Saturated(mix_, std::span(stereoFrames, frameCount * 2));
}

}  // namespace audio
