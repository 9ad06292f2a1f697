// The stream functions of the encoder interface over libmp3lame.

#include "platform/lameenc/blade_enc.h"
#include "platform/lameenc/lame_settings.h"

#include <lame/lame.h>

#include <climits>
#include <cstdarg>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct LameCloser {
  void operator()(lame_t lame) const { lame_close(lame); }
};
using LamePtr = std::unique_ptr<lame_global_flags, LameCloser>;

struct Stream {
  LamePtr lame;
  std::uint32_t outputBufferSize = 0;  // what the caller was told to provide
};

// Handles are never reused, so a closed handle stays invalid.
class StreamTable {
 public:
  HBE_STREAM add(std::shared_ptr<Stream> stream) {
    std::lock_guard lock(mutex_);
    if (lastHandle_ == UINT32_MAX) return 0;
    streams_.emplace(++lastHandle_, std::move(stream));
    return lastHandle_;
  }
  std::shared_ptr<Stream> find(HBE_STREAM handle) const {
    std::lock_guard lock(mutex_);
    const auto it = streams_.find(handle);
    return it == streams_.end() ? nullptr : it->second;
  }
  bool remove(HBE_STREAM handle) {
    std::shared_ptr<Stream> removed;  // released outside the lock
    std::lock_guard lock(mutex_);
    const auto it = streams_.find(handle);
    if (it == streams_.end()) return false;
    removed = std::move(it->second);
    streams_.erase(it);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::map<HBE_STREAM, std::shared_ptr<Stream>> streams_;
  HBE_STREAM lastHandle_ = 0;
};

StreamTable& streams() {
  static StreamTable table;
  return table;
}

// LAME reports through its result codes; its console messages are not wanted in a window program.
void quiet(const char*, va_list) {}

// lame_encode_* results: bytes produced, -1 when the buffer is too small, other negatives for
// failures of the encoder itself.
BE_ERR deliver(int result, std::uint32_t* outputBytes) {
  if (result == -1) return BE_ERR_BUFFER_TOO_SMALL;
  if (result < 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  *outputBytes = static_cast<std::uint32_t>(result);
  return BE_ERR_SUCCESSFUL;
}

int bufferSize(const Stream& stream) { return static_cast<int>(stream.outputBufferSize); }

}  // namespace

BE_ERR beInitStream(const BE_CONFIG* config, std::uint32_t* samplesPerChunk, std::uint32_t* outputBufferSize,
                    HBE_STREAM* stream) {
  if (config == nullptr || samplesPerChunk == nullptr || outputBufferSize == nullptr || stream == nullptr)
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  if (config->dwConfig != BE_CONFIG_LAME) return BE_ERR_INVALID_FORMAT;

  LamePtr lame(lame_init());
  if (!lame) return BE_ERR_NO_MORE_HANDLES;
  lame_set_errorf(lame.get(), quiet);
  lame_set_debugf(lame.get(), quiet);
  lame_set_msgf(lame.get(), quiet);
  if (!lameenc::applyConfig(lame.get(), config->LHV1) || lame_init_params(lame.get()) < 0)
    return BE_ERR_INVALID_FORMAT_PARAMETERS;

  const auto samplesPerChannel = static_cast<std::uint32_t>(lame_get_framesize(lame.get()));
  auto opened = std::make_shared<Stream>();
  opened->lame = std::move(lame);
  opened->outputBufferSize = samplesPerChannel * 5 / 4 + 7200;
  const HBE_STREAM handle = streams().add(opened);
  if (handle == 0) return BE_ERR_NO_MORE_HANDLES;

  *samplesPerChunk = samplesPerChannel * 2;
  *outputBufferSize = opened->outputBufferSize;
  *stream = handle;
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beEncodeChunk(HBE_STREAM stream, std::uint32_t sampleCount, const std::int16_t* samples, std::uint8_t* output,
                     std::uint32_t* outputBytes) {
  const auto open = streams().find(stream);
  if (!open) return BE_ERR_INVALID_HANDLE;
  if (samples == nullptr || output == nullptr || outputBytes == nullptr || sampleCount % 2 != 0 ||
      sampleCount > INT_MAX)
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // LAME reads the samples only; its interface just lacks the const.
  const int result = lame_encode_buffer_interleaved(open->lame.get(), const_cast<std::int16_t*>(samples),
                                                    static_cast<int>(sampleCount / 2), output, bufferSize(*open));
  return deliver(result, outputBytes);
}

BE_ERR beDeinitStream(HBE_STREAM stream, std::uint8_t* output, std::uint32_t* outputBytes) {
  const auto open = streams().find(stream);
  if (!open) return BE_ERR_INVALID_HANDLE;
  if (output == nullptr || outputBytes == nullptr) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  return deliver(lame_encode_flush(open->lame.get(), output, bufferSize(*open)), outputBytes);
}

BE_ERR beInfoTagFrame(HBE_STREAM stream, std::uint8_t* output, std::uint32_t* outputBytes) {
  const auto open = streams().find(stream);
  if (!open) return BE_ERR_INVALID_HANDLE;
  if (output == nullptr || outputBytes == nullptr) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  const std::size_t size = lame_get_lametag_frame(open->lame.get(), output, open->outputBufferSize);
  if (size > open->outputBufferSize) return BE_ERR_BUFFER_TOO_SMALL;
  *outputBytes = static_cast<std::uint32_t>(size);
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beCloseStream(HBE_STREAM stream) {
  return streams().remove(stream) ? BE_ERR_SUCCESSFUL : BE_ERR_INVALID_HANDLE;
}
