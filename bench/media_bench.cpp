// Opening and seeking in the filter-graph player, for timing beside ffprobe:
//   media_bench FILE
// Prints open_ms (RenderFile until the duration is known) and seek_ms (a position set while the
// graph runs until the first block from there has played), each the median of 5 runs.

#include "platform/audio/device_choice.h"
#include "platform/media/filter_graph.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  // The seek time is the decoder's: the silent device takes blocks far faster than a sound card.
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 100.0);
  std::vector<double> opens;
  std::vector<double> seeks;
  for (int run = 0; run < kRuns; ++run) {
    media::FilgraphManager graph;
    const Clock::time_point opening = Clock::now();
    if (!graph.RenderFile(path) || graph.Duration() <= 0) {
      std::fprintf(stderr, "cannot play %s\n", argv[1]);
      return 1;
    }
    opens.push_back(millisecondsSince(opening));
    if (!graph.Run()) return 1;
    const double target = graph.Duration() * (run + 1) / (kRuns + 2);
    const Clock::time_point seeking = Clock::now();
    if (!graph.CurrentPosition(target)) return 1;
    while (graph.CurrentPosition() <= target) std::this_thread::sleep_for(std::chrono::microseconds(100));
    seeks.push_back(millisecondsSince(seeking));
  }
  std::printf("open_ms=%.1f\nseek_ms=%.1f\n", median(opens), median(seeks));
  return 0;
}
