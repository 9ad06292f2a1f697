#pragma once
// cMp3Writer: owns the buffer the encoder library writes each chunk's MP3 data into, and
// appends the buffer's first bytes to the MP3 file.
//
// Failures are NumberedErrors (29870 + code, source "<program>.<procedure>"):
//   1 "Unable to allocate output buffer for writing"               AllocateBuffer
//   2 "Unable to open file for writing"                            OpenFile
//   3 "Cannot write more data than is available in the buffer"    WriteBufferToFile(Start)
//   4 "File not open for writing"                                  WriteBufferToFile(Start)
//   5 "Failed to write buffer to file"                             WriteBufferToFile(Start)
// The file is closed by CloseFile, by the next Filename and when the writer is destroyed, so a
// partial file can always be deleted by the caller.

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>

namespace encoder {

class cMp3Writer {
 public:
  cMp3Writer() = default;
  ~cMp3Writer();
  cMp3Writer(const cMp3Writer&) = delete;
  cMp3Writer& operator=(const cMp3Writer&) = delete;

  // Closes the file, if one is open.
  void CloseFile();

  // Closes any open file, stores the name (kept even when the file cannot be created), makes a
  // buffer of BufferSize bytes when there is none, and creates the file empty (an existing file
  // is emptied).
  void Filename(const QString& sFile);
  QString Filename() const { return filename_; }

  // Bytes of the buffer; 8192 until written. Writing replaces the buffer with a zero-filled one
  // of lSize bytes; the size changes only when that succeeded.
  std::int32_t BufferSize() const { return bufferSize_; }
  void BufferSize(std::int32_t lSize);

  // The buffer the library writes into; null while there is none.
  std::uint8_t* BufferPointer() { return buffer_.get(); }

  // Appends the first lSize bytes of the buffer to the file; returns lSize (0 writes nothing).
  std::int32_t WriteBufferToFile(std::int32_t lSize);
  // Writes the first lSize bytes of the buffer over the start of the file, where the encoder's
  // final header frame replaces the placeholder it wrote first; later appends still go to the end.
  std::int32_t WriteBufferToFileStart(std::int32_t lSize);

 private:
  void OpenFile(const QString& sFile);
  void AllocateBuffer(std::int32_t size);
  void FreeBuffer() { buffer_.reset(); }
  [[noreturn]] void RaiseError(int code, const char* procedure) const;
  void checkWritable(std::int32_t lSize, const char* procedure) const;
  void writeBuffer(std::int32_t lSize, const char* procedure);

  std::unique_ptr<std::uint8_t[]> buffer_;
  QString filename_;
  std::int32_t bufferSize_ = 8192;
  std::unique_ptr<QFile> file_;
};

}  // namespace encoder
