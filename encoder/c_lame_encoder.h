#pragma once
// cLameEncoder: encodes one 16-bit stereo WAV file into an MP3 file through the encoder
// library, chunk by chunk, reporting progress through Progress, which can cancel the run.
//
// Failures are NumberedErrors (see numbered_error.h). The encoder's own, 29770 + code:
//   1 "Invalid Format"   2 "Invalid Format Parameters"   3 "Out of LAME handles"
//   4 "LAME handle is invalid"   5 "Buffer is too small"   n: 29770 + n with no message
//   and 29771 "Lame engine not initialised" when the library opened no stream.
// A refusal of the configuration leaves Encode with source "<program>.lameInit" before any
// file is touched. Every later failure (the library's, the WAV reader's 29671-29679, the MP3
// writer's 29871-29875) leaves Encode with its own number and description and the source
// "<program>.lameConvert", after the stream was closed and the files released; the MP3 file,
// as far as it was written, stays on disk, closed, for the caller to delete.

#include "encoder/c_lame_encoder_version.h"
#include "encoder/pcm_source.h"
#include "platform/lameenc/blade_enc.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace encoder {

class cMp3Writer;
class cWavReader;

class cLameEncoder {
 public:
  // Samples (16-bit values of either channel) encoded so far, samples of the whole audio data,
  // and the cancel flag, false at the start of a run and kept between events: a handler that
  // sets it ends the run, deletes the MP3 file and Encode returns without an error.
  using ProgressEvent = std::function<void(std::int32_t samplesDone, std::int32_t samplesTotal, bool& cancel)>;

  cLameEncoder();
  ~cLameEncoder();
  cLameEncoder(const cLameEncoder&) = delete;
  cLameEncoder& operator=(const cLameEncoder&) = delete;

  // Made on the first call, the same object afterwards.
  const cLameEncoderVersion& Version();

  // The WAV file to encode. A name is stored only when such a file exists (a plain file, not
  // hidden); otherwise the write is ignored and the former name stays.
  QString WavFile() const { return wavFile_; }
  void WavFile(const QString& name);
  // The MP3 file to create. A name is stored only when no such file exists; otherwise the write
  // is ignored and the former name stays.
  QString Mp3File() const { return mp3File_; }
  void Mp3File(const QString& name);

  // Fields of the configuration record handed to the library, passed on unchanged: the quality
  // preset code (4 at first), the bit rate in kbit/s (128), the input sample rate in Hz (44100)
  // and the output channel mode (1, joint stereo).
  std::int32_t EncodingPreset() const { return config_.LHV1.nPreset; }
  void EncodingPreset(std::int32_t preset) { config_.LHV1.nPreset = preset; }
  std::int32_t BitRate() const { return static_cast<std::int32_t>(config_.LHV1.dwBitrate); }
  void BitRate(std::int32_t kbps) { config_.LHV1.dwBitrate = static_cast<std::uint32_t>(kbps); }
  std::int32_t SampleRate() const { return static_cast<std::int32_t>(config_.LHV1.dwSampleRate); }
  void SampleRate(std::int32_t hertz) { config_.LHV1.dwSampleRate = static_cast<std::uint32_t>(hertz); }
  std::int32_t OutputMode() const { return config_.LHV1.nMode; }
  void OutputMode(std::int32_t mode) { config_.LHV1.nMode = mode; }

  // Encodes WavFile into Mp3File; returns when the whole file is encoded or the run cancelled.
  // The MP3 file gets the encoder's final header frame, so players see its true length.
  void Encode();
  // Encodes the audio source delivers into Mp3File, with the same chunks, calls and errors as
  // Encode on a WAV file of that audio, so the MP3 file is the same byte for byte; WavFile is
  // not read and no Progress event is raised (the length is not known beforehand).
  void EncodeStream(PcmSource& source);

  ProgressEvent Progress;

 private:
  void lameInit();
  void lameClose();
  void closeStreamIgnoringErrors() noexcept;
  void convert(const std::function<void()>& encode);
  void encodeFile();
  void encodeStream(PcmSource& source);
  std::unique_ptr<cWavReader> createWavReader() const;
  std::unique_ptr<cMp3Writer> createMp3Writer() const;
  void encodeChunk(const std::int16_t* samples, std::int32_t count, cMp3Writer& writer) const;
  void finishStream(cMp3Writer& writer) const;
  void raiseProgress(std::int32_t samplesDone, std::int32_t samplesTotal, bool& cancel) const;
  static void CheckLameError(BE_ERR result, const char* procedure);
  static bool FileExists(const QString& name);
  static void KillFile(const QString& name);

  BE_CONFIG config_{};
  HBE_STREAM stream_ = 0;
  std::uint32_t chunkSize_ = 0;   // samples per beEncodeChunk
  std::uint32_t outputSize_ = 0;  // bytes of output buffer the library needs
  QString wavFile_;
  QString mp3File_;
  std::unique_ptr<cLameEncoderVersion> version_;
};

}  // namespace encoder
