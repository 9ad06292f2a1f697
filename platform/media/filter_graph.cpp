#include "platform/media/filter_graph.h"

#include "platform/audio/device_choice.h"
#include "platform/audio/effects/sample_convert.h"
#include "platform/media/decode_ahead.h"
#include "platform/media/volume_gain.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace media {

struct FilgraphManager::Playback {
  std::unique_ptr<DecodeAhead> source;
  std::atomic<FilterState> state{State_Stopped};
  std::atomic<long> volume{kFullVolume};
  // Held for a whole block and for a change of state: once Pause or Stop returns, no block still
  // in progress moves the position on.
  std::mutex rendering;
  std::vector<float> block;  // output thread only
  std::unique_ptr<audio::OutputDevice> output;

  void setState(FilterState next) {
    const std::lock_guard lock(rendering);
    state = next;
  }

  void render(std::int16_t* stereoFrames, std::size_t frameCount) {
    const std::lock_guard lock(rendering);
    const std::span<std::int16_t> out(stereoFrames, frameCount * 2);
    if (state != State_Running) {
      std::ranges::fill(out, std::int16_t{0});
      return;
    }
    block.resize(out.size());
    source->play(block);
    const float gain = volumeGain(volume);
    for (float& sample : block) sample *= gain;
    audio::toInt16Saturated(block, out);
  }

  // The output opens when the graph first plays or pauses, as a sound card's would.
  bool openOutput() {
    if (!source) return false;
    if (!output) {
      output = audio::openDefaultOutput(kOutputRate, [this](std::int16_t* frames, std::size_t count) {
        render(frames, count);
      });
    }
    return output != nullptr;
  }
};

FilgraphManager::FilgraphManager() : playback_(std::make_unique<Playback>()) {}

FilgraphManager::~FilgraphManager() {
  playback_->output.reset();  // no more output calls before the file goes
  playback_->source.reset();
}

bool FilgraphManager::RenderFile(const QString& fileName) {
  if (playback_->source) return false;
  std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(fileName);
  if (!decoder) return false;
  playback_->source = std::make_unique<DecodeAhead>(std::move(decoder));
  return true;
}

bool FilgraphManager::Run() {
  if (!playback_->openOutput()) return false;
  playback_->setState(State_Running);
  return true;
}

bool FilgraphManager::Pause() {
  if (!playback_->openOutput()) return false;
  playback_->setState(State_Paused);
  return true;
}

void FilgraphManager::Stop() { playback_->setState(State_Stopped); }

FilterState FilgraphManager::GetState(long /*timeoutMs*/) const { return playback_->state; }

double FilgraphManager::Duration() const {
  return playback_->source ? static_cast<double>(playback_->source->lengthFrames()) / kOutputRate : 0.0;
}

double FilgraphManager::CurrentPosition() const {
  return playback_->source ? static_cast<double>(playback_->source->positionFrames()) / kOutputRate : 0.0;
}

bool FilgraphManager::CurrentPosition(double seconds) {
  if (!playback_->source || !std::isfinite(seconds)) return false;
  playback_->source->seek(std::llround(seconds * kOutputRate));
  return true;
}

long FilgraphManager::Volume() const { return playback_->volume; }

bool FilgraphManager::Volume(long hundredthsOfDecibel) {
  if (hundredthsOfDecibel < kSilentVolume || hundredthsOfDecibel > kFullVolume) return false;
  playback_->volume = hundredthsOfDecibel;
  return true;
}

}  // namespace media
