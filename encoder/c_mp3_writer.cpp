#include "encoder/c_mp3_writer.h"

#include "encoder/numbered_error.h"

#include <array>
#include <new>

namespace encoder {
namespace {

constexpr std::array<const char*, 6> kMessages = {
    "",
    "Unable to allocate output buffer for writing",
    "Unable to open file for writing",
    "Cannot write more data than is available in the buffer",
    "File not open for writing",
    "Failed to write buffer to file",
};

constexpr int kNoBuffer = 1;
constexpr int kCannotCreate = 2;
constexpr int kMoreThanBuffer = 3;
constexpr int kNotOpen = 4;
constexpr int kWriteFailed = 5;

}  // namespace

cMp3Writer::~cMp3Writer() {
  FreeBuffer();
  CloseFile();
}

void cMp3Writer::CloseFile() { file_.reset(); }

void cMp3Writer::Filename(const QString& sFile) {
  CloseFile();
  filename_ = sFile;
  if (!buffer_) AllocateBuffer(bufferSize_);
  OpenFile(sFile);
}

void cMp3Writer::BufferSize(std::int32_t lSize) {
  FreeBuffer();
  AllocateBuffer(lSize);
  bufferSize_ = lSize;
}

std::int32_t cMp3Writer::WriteBufferToFile(std::int32_t lSize) {
  checkWritable(lSize, "WriteBufferToFile");
  writeBuffer(lSize, "WriteBufferToFile");
  return lSize;
}

std::int32_t cMp3Writer::WriteBufferToFileStart(std::int32_t lSize) {
  checkWritable(lSize, "WriteBufferToFileStart");
  const qint64 end = file_->pos();
  if (!file_->seek(0)) RaiseError(kWriteFailed, "WriteBufferToFileStart");
  writeBuffer(lSize, "WriteBufferToFileStart");
  if (!file_->seek(end)) RaiseError(kWriteFailed, "WriteBufferToFileStart");
  return lSize;
}

void cMp3Writer::checkWritable(std::int32_t lSize, const char* procedure) const {
  if (lSize > bufferSize_) RaiseError(kMoreThanBuffer, procedure);
  if (!file_ || !buffer_) RaiseError(kNotOpen, procedure);
  if (lSize < 0) RaiseError(kWriteFailed, procedure);
}

// At the file's position, which stays at its end except inside WriteBufferToFileStart.
void cMp3Writer::writeBuffer(std::int32_t lSize, const char* procedure) {
  if (file_->write(reinterpret_cast<const char*>(buffer_.get()), lSize) != lSize) RaiseError(kWriteFailed, procedure);
}

void cMp3Writer::OpenFile(const QString& sFile) {
  auto file = std::make_unique<QFile>(sFile);
  // Unbuffered, so a failing write is reported by the write that failed.
  if (sFile.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    RaiseError(kCannotCreate, "OpenFile");
  file_ = std::move(file);
}

void cMp3Writer::AllocateBuffer(std::int32_t size) {
  if (size < 0) RaiseError(kNoBuffer, "AllocateBuffer");
  try {
    buffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    RaiseError(kNoBuffer, "AllocateBuffer");
  }
}

void cMp3Writer::RaiseError(int code, const char* procedure) const {
  throw NumberedError(kMp3WriterErrorBase + code, errorSource(QString::fromLatin1(procedure)),
                      QString::fromLatin1(kMessages.at(code)));
}

}  // namespace encoder
