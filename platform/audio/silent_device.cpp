#include "platform/audio/output_device.h"

#include <chrono>
#include <thread>
#include <vector>

namespace audio {
namespace {

constexpr std::size_t kFramesPerBlock = 512;

// Pulls blocks at the pace a sound card would, so playback positions and syncs advance as
// they would on real hardware, and throws the samples away.
class SilentDevice final : public OutputDevice {
 public:
  SilentDevice(int rate, RenderCallback render, double speed)
      : rate_(rate), render_(std::move(render)), speed_(speed), thread_([this](std::stop_token stop) { run(stop); }) {}

  int rate() const override { return rate_; }
  bool audible() const override { return false; }

 private:
  void run(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> block(kFramesPerBlock * 2);
    const auto blockTime = std::chrono::duration<double>(static_cast<double>(kFramesPerBlock) / rate_ / speed_);
    auto next = Clock::now();
    while (!stop.stop_requested()) {
      render_(block.data(), kFramesPerBlock);
      next += std::chrono::duration_cast<Clock::duration>(blockTime);
      std::this_thread::sleep_until(next);
    }
  }

  int rate_;
  RenderCallback render_;
  double speed_;
  std::jthread thread_;  // last: stops before the members it uses go
};

}  // namespace

std::unique_ptr<OutputDevice> openSilentDevice(int rate, RenderCallback render, double speed) {
  return std::make_unique<SilentDevice>(rate, std::move(render), speed);
}

}  // namespace audio
