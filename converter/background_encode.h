#pragma once
// The MP3 of a render, encoded on a thread of its own while the render runs: the render hands
// every block it appends to the WAV file to this encoder too, through a bounded queue, and the
// encoder writes the MP3 to a temporary file beside the hand-off MP3. The conversion run takes
// the finished file when it was made with the settings the run encodes with.

#include "encoder/pcm_source.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sondrel {

// What the MP3 depends on besides the audio.
struct EncoderSettings {
  std::int32_t preset = 0;
  std::int32_t bitRateKbps = 0;
  std::int32_t sampleRate = 0;
  std::int32_t outputMode = 0;
  friend bool operator==(const EncoderSettings&, const EncoderSettings&) = default;
};

class BackgroundEncode {
 public:
  // Starts encoding into path (replaced) with settings.
  BackgroundEncode(const EncoderSettings& settings, QString path);
  // Cancels an encode still running; the file goes unless it was taken.
  ~BackgroundEncode();
  BackgroundEncode(const BackgroundEncode&) = delete;
  BackgroundEncode& operator=(const BackgroundEncode&) = delete;

  // The next block of the audio; waits while the queue is full.
  void append(const char* data, std::size_t size);
  // The audio is complete: the encoder finishes the file on its own.
  void endOfAudio();
  // Waits for the encoder and moves its file to target when it finished with settings; false
  // (and nothing moved) otherwise.
  bool takeInto(const QString& target, const EncoderSettings& settings);

 private:
  // The queue the encoder thread reads: blocks in order, at most kQueuedBlocks of them.
  class Queue final : public encoder::PcmSource {
   public:
    void push(const char* data, std::size_t size);
    void close();   // no more audio: read gives 0 once the queue is empty
    void cancel();  // read gives 0 at once and push drops its block
    std::size_t read(char* buffer, std::size_t bytes) override;

   private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> blocks_;
    std::size_t frontOffset_ = 0;  // bytes of the front block already read
    bool closed_ = false;
    bool cancelled_ = false;
  };

  void encode(EncoderSettings settings);

  QString path_;
  EncoderSettings settings_;
  Queue queue_;
  bool succeeded_ = false;  // written by the thread, read after it is joined
  std::thread thread_;
};

}  // namespace sondrel
