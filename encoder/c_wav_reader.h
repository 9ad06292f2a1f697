#pragma once
// cWavReader: reads the audio of a 16-bit stereo RIFF WAVE file chunk by chunk into one buffer,
// whose address the encoder hands to the encoder library as it is.
//
// A frame is one 16-bit sample of each of the two channels (4 bytes); sizes and positions are
// in frames, except BufferStartPosition (bytes). Failures are NumberedErrors (29670 + code,
// source "<program>.cWavePlayer"):
//   1 "Only stereo 16 bit wave files supported."   2 "Unable to open file."
//   3 "Not a Wave file."                           4 "Unable to retrieve format chunk"
//   5 "Error reading format"                       6 "No Wave File Open"
//   7 "Insufficient memory"                        8 "Position out of range"
//   9 "Cannot change buffer size whilst a file is open."
// A file that ends before the sizes its headers give is read as far as it goes: its audio is
// what the file holds, so reading always comes to an end. Code 2 also reports a read that
// fails after the file was opened (the file shrank or the disk failed under it).

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>

namespace encoder {

class cWavReader {
 public:
  cWavReader() = default;
  ~cWavReader();
  cWavReader(const cWavReader&) = delete;
  cWavReader& operator=(const cWavReader&) = delete;

  // The name of the last file opened with success ("" before).
  QString Filename() const { return filename_; }
  // OpenFile(sFile); the name is stored only when that returns true.
  void Filename(const QString& sFile);

  // Closes the open file, if any, and releases the buffer.
  void CloseFile();
  // Closes any open file, then opens and checks sSoundFile and makes the buffer. False for an
  // empty name (nothing is opened); every failure closes the file and throws.
  bool OpenFile(const QString& sSoundFile);

  // Reads the next chunk of at most ReadBufferSize frames into the buffer. True while audio
  // remains after the chunk; the chunk that reaches the end comes with false, its size in
  // ReadSize (which keeps its value when nothing was left to read).
  bool Read();

  // Where the next chunk begins, in bytes from the start of the audio data (0 while closed).
  std::int32_t BufferStartPosition() const;
  // Frames of audio data.
  std::int32_t AudioLength() const { return dataLength_ / kFrameBytes; }

  // Moves the read position to frame lSample (AudioLength is a valid target).
  void SeekAbsolute(std::int32_t lSample);
  // Moves the read position by lSampleOffset frames, forward or back, within the audio data.
  void SeekRelative(std::int32_t lSampleOffset);

  // Frames read per chunk; 32768 at first. Refused while a file is open.
  std::int32_t ReadBufferSize() const { return readSize_ / kFrameBytes; }
  void ReadBufferSize(std::int32_t lSize);

  // Frames that the last delivering Read put into the buffer.
  std::int32_t ReadSize() const { return bytesDelivered_ / kFrameBytes; }
  // The buffer: interleaved samples, ReadBufferSize frames; null while no file is open.
  const std::int16_t* ReadBufferPtr() const { return buffer_.get(); }

 private:
  static constexpr std::int32_t kFrameBytes = 4;

  // The fields of the format chunk that decide whether the file is accepted.
  struct SampleLayout {
    std::uint16_t nChannels = 0;
    std::uint16_t wBitsPerSample = 0;
  };

  bool AllocateBuffer();
  void FreeBuffer() { buffer_.reset(); }
  [[noreturn]] void RaiseError(int code) const;
  [[noreturn]] void RaiseRuntimeError(std::int32_t number, const char* message) const;
  SampleLayout readFormat(QFile& file, qint64 contentStart, std::uint32_t declaredSize) const;
  std::int32_t bytesFromFrames(std::int32_t frames) const;
  void readIntoBuffer(qint64 bytes);
  void requireOpenFile() const;

  std::unique_ptr<QFile> file_;
  qint64 dataStart_ = 0;
  std::int32_t dataLength_ = 0;
  std::unique_ptr<std::int16_t[]> buffer_;
  std::int32_t readSize_ = 131072;
  std::int32_t bytesDelivered_ = 0;
  QString filename_;
};

}  // namespace encoder
