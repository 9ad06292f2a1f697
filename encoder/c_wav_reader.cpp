#include "encoder/c_wav_reader.h"

#include "encoder/numbered_error.h"
#include "encoder/riff_chunks.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <new>

namespace encoder {
namespace {

constexpr std::array<const char*, 10> kMessages = {
    "",
    "Only stereo 16 bit wave files supported.",
    "Unable to open file.",
    "Not a Wave file.",
    "Unable to retrieve format chunk",
    "Error reading format",
    "No Wave File Open",
    "Insufficient memory",
    "Position out of range",
    "Cannot change buffer size whilst a file is open.",
};

constexpr int kNotStereo16Bit = 1;
constexpr int kCannotOpen = 2;
constexpr int kNotWave = 3;
constexpr int kNoFormatChunk = 4;
constexpr int kFormatUnreadable = 5;
constexpr int kNoFileOpen = 6;
constexpr int kNoMemory = 7;
constexpr int kOutOfRange = 8;
constexpr int kBufferSizeLocked = 9;

// The format chunk's fields up to the bits per sample (a PCM format record).
constexpr qint64 kFormatFieldBytes = 16;

}  // namespace

cWavReader::~cWavReader() { CloseFile(); }

void cWavReader::Filename(const QString& sFile) {
  if (OpenFile(sFile)) filename_ = sFile;
}

void cWavReader::CloseFile() {
  if (!file_) return;
  file_.reset();
  FreeBuffer();
  bytesDelivered_ = 0;
  dataStart_ = 0;
  dataLength_ = 0;
}

bool cWavReader::OpenFile(const QString& sSoundFile) {
  CloseFile();
  if (sSoundFile.isEmpty()) return false;

  // Until the end, the file belongs to this function: a failure closes it.
  auto file = std::make_unique<QFile>(sSoundFile);
  if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) RaiseError(kCannotOpen);
  const qint64 fileSize = file->size();

  const auto riff = findChunk(*file, 0, fileSize, "RIFF", "WAVE");
  if (!riff) RaiseError(kNotWave);
  const qint64 formStart = riff->contentStart + 4;
  const qint64 formEnd = std::min(riff->contentStart + riff->declaredSize, fileSize);

  constexpr std::array<const char*, 2> kWanted = {"fmt ", "data"};
  const auto chunks = findChunks(*file, formStart, formEnd, kWanted);
  const std::optional<RiffChunk>& format = chunks[0];
  const std::optional<RiffChunk>& data = chunks[1];
  if (!format) RaiseError(kNoFormatChunk);
  const SampleLayout layout = readFormat(*file, format->contentStart, format->declaredSize);
  if (layout.wBitsPerSample != 16 || layout.nChannels != 2) RaiseError(kNotStereo16Bit);

  if (!data) RaiseError(kNoFileOpen);
  const qint64 heldBytes = std::min<qint64>(data->declaredSize, fileSize - data->contentStart);
  if (!file->seek(data->contentStart)) RaiseError(kCannotOpen);

  file_ = std::move(file);
  dataStart_ = data->contentStart;
  dataLength_ = static_cast<std::int32_t>(std::clamp<qint64>(heldBytes, 0, INT32_MAX));
  bytesDelivered_ = 0;
  if (!AllocateBuffer()) {
    CloseFile();
    RaiseError(kNoMemory);
  }
  return true;
}

cWavReader::SampleLayout cWavReader::readFormat(QFile& file, qint64 contentStart, std::uint32_t declaredSize) const {
  // A longer format chunk (extensible formats) is read only as far as the fields needed; a
  // short one, or one the file ends inside, leaves the missing fields 0, which the sample layout
  // check then refuses. The format tag and the rates are not checked.
  std::array<char, kFormatFieldBytes> bytes{};
  const qint64 wanted = std::min<qint64>(declaredSize, kFormatFieldBytes);
  if (!file.seek(contentStart) || file.read(bytes.data(), wanted) < 0) RaiseError(kFormatUnreadable);
  return {qFromLittleEndian<std::uint16_t>(bytes.data() + 2), qFromLittleEndian<std::uint16_t>(bytes.data() + 14)};
}

bool cWavReader::Read() {
  requireOpenFile();
  const qint64 remaining = dataStart_ + dataLength_ - file_->pos();
  if (readSize_ < remaining) {
    readIntoBuffer(readSize_);
    return true;
  }
  if (remaining > 0) readIntoBuffer(remaining);
  return false;
}

void cWavReader::readIntoBuffer(qint64 bytes) {
  if (file_->read(reinterpret_cast<char*>(buffer_.get()), bytes) != bytes) RaiseError(kCannotOpen);
  bytesDelivered_ = static_cast<std::int32_t>(bytes);
}

std::int32_t cWavReader::BufferStartPosition() const {
  return file_ ? static_cast<std::int32_t>(file_->pos() - dataStart_) : 0;
}

void cWavReader::SeekAbsolute(std::int32_t lSample) {
  const std::int32_t target = bytesFromFrames(lSample);
  requireOpenFile();
  if (lSample < 0 || target > dataLength_) RaiseError(kOutOfRange);
  if (!file_->seek(dataStart_ + target)) RaiseError(kCannotOpen);
}

void cWavReader::SeekRelative(std::int32_t lSampleOffset) {
  const std::int32_t offset = bytesFromFrames(lSampleOffset);
  requireOpenFile();
  const qint64 target = file_->pos() - dataStart_ + offset;
  if (target > dataLength_ || target < 0) RaiseError(kOutOfRange);
  if (!file_->seek(dataStart_ + target)) RaiseError(kCannotOpen);
}

void cWavReader::ReadBufferSize(std::int32_t lSize) {
  if (file_) RaiseError(kBufferSizeLocked);
  const std::int32_t bytes = bytesFromFrames(lSize);
  // A chunk of no frames would never move the read position on.
  if (lSize < 1) RaiseRuntimeError(kInvalidPropertyValueError, "Invalid property value");
  readSize_ = bytes;
}

std::int32_t cWavReader::bytesFromFrames(std::int32_t frames) const {
  const qint64 bytes = qint64{frames} * kFrameBytes;
  if (bytes > INT32_MAX || bytes < INT32_MIN) RaiseRuntimeError(kOverflowError, "Overflow");
  return static_cast<std::int32_t>(bytes);
}

void cWavReader::requireOpenFile() const {
  if (!file_) RaiseError(kNoFileOpen);
}

bool cWavReader::AllocateBuffer() {
  FreeBuffer();
  try {
    buffer_ = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(readSize_ / 2));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void cWavReader::RaiseError(int code) const {
  throw NumberedError(kWavReaderErrorBase + code, errorSource(u"cWavePlayer"), QString::fromLatin1(kMessages.at(code)));
}

void cWavReader::RaiseRuntimeError(std::int32_t number, const char* message) const {
  throw NumberedError(number, errorSource(u"cWavePlayer"), QString::fromLatin1(message));
}

}  // namespace encoder
