#include "converter/background_encode.h"

#include "encoder/c_lame_encoder.h"
#include "encoder/numbered_error.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace sondrel {
namespace {

// About seven seconds of audio in render blocks: the render runs that far ahead of the encoder.
constexpr std::size_t kQueuedBlocks = 64;

}  // namespace

BackgroundEncode::BackgroundEncode(const EncoderSettings& settings, QString path)
    : path_(std::move(path)), settings_(settings) {
  QFile::remove(path_);  // the encoder takes only a name that does not exist yet
  thread_ = std::thread([this, settings] { encode(settings); });
}

BackgroundEncode::~BackgroundEncode() {
  queue_.cancel();
  if (thread_.joinable()) thread_.join();
  QFile::remove(path_);
}

void BackgroundEncode::append(const char* data, std::size_t size) { queue_.push(data, size); }

void BackgroundEncode::endOfAudio() { queue_.close(); }

bool BackgroundEncode::takeInto(const QString& target, const EncoderSettings& settings) {
  queue_.close();
  if (thread_.joinable()) thread_.join();
  if (!succeeded_ || !(settings == settings_)) return false;
  QFile::remove(target);
  return QFile::rename(path_, target);
}

void BackgroundEncode::encode(EncoderSettings settings) {
  encoder::cLameEncoder lame;
  lame.EncodingPreset(settings.preset);
  lame.BitRate(settings.bitRateKbps);
  lame.SampleRate(settings.sampleRate);
  lame.OutputMode(settings.outputMode);
  lame.Mp3File(path_);
  try {
    lame.EncodeStream(queue_);
    succeeded_ = true;
  } catch (const encoder::NumberedError&) {
    // The run encodes the WAV file instead, and reports what fails there.
    succeeded_ = false;
  }
}

void BackgroundEncode::Queue::push(const char* data, std::size_t size) {
  if (size == 0) return;  // an empty block would read as the end of the audio
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return cancelled_ || blocks_.size() < kQueuedBlocks; });
  if (cancelled_) return;
  blocks_.emplace_back(data, data + size);
  changed_.notify_all();
}

void BackgroundEncode::Queue::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void BackgroundEncode::Queue::cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  blocks_.clear();
  changed_.notify_all();
}

std::size_t BackgroundEncode::Queue::read(char* buffer, std::size_t bytes) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return cancelled_ || closed_ || !blocks_.empty(); });
  if (cancelled_ || blocks_.empty()) return 0;
  const std::vector<char>& front = blocks_.front();
  const std::size_t count = std::min(bytes, front.size() - frontOffset_);
  std::memcpy(buffer, front.data() + frontOffset_, count);
  frontOffset_ += count;
  if (frontOffset_ == front.size()) {
    blocks_.pop_front();
    frontOffset_ = 0;
    changed_.notify_all();
  }
  return count;
}

}  // namespace sondrel
