#include "encoder/c_lame_encoder.h"

#include "encoder/c_mp3_writer.h"
#include "encoder/c_wav_reader.h"
#include "encoder/numbered_error.h"
#include "platform/lameenc/library.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>
#include <vector>

namespace encoder {
namespace {

constexpr std::array<const char*, 6> kMessages = {
    "",
    "Invalid Format",
    "Invalid Format Parameters",
    "Out of LAME handles",
    "LAME handle is invalid",
    "Buffer is too small",
};

NumberedError lameError(std::int64_t code, const char* procedure, const char* message) {
  return NumberedError(static_cast<std::int32_t>(kLameEncoderErrorBase + code), errorSource(QString::fromLatin1(procedure)),
                       QString::fromLatin1(message));
}

// Fills chunk from source as far as the audio goes; returns the bytes filled.
std::size_t fillChunk(PcmSource& source, std::vector<std::int16_t>& chunk) {
  const std::size_t size = chunk.size() * sizeof(std::int16_t);
  auto* bytes = reinterpret_cast<char*>(chunk.data());
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t got = source.read(bytes + filled, size - filled);
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

}  // namespace

cLameEncoder::cLameEncoder() {
  config_.dwConfig = BE_CONFIG_LAME;
  BE_CONFIG_LHV1& lame = config_.LHV1;
  lame.dwStructVersion = 1;
  lame.dwStructSize = sizeof(BE_CONFIG);
  lame.dwSampleRate = 44100;
  lame.nMode = BE_MP3_MODE_JSTEREO;
  lame.dwBitrate = 128;
  lame.nPreset = LQP_R3MIX;
  lame.dwMpegVersion = MPEG1;
  lame.bOriginal = 1;
  lame.bWriteVBRHeader = 1;
  lame.bNoRes = 1;
}

cLameEncoder::~cLameEncoder() { closeStreamIgnoringErrors(); }

const cLameEncoderVersion& cLameEncoder::Version() {
  if (!version_) version_ = std::make_unique<cLameEncoderVersion>();
  return *version_;
}

void cLameEncoder::WavFile(const QString& name) {
  if (FileExists(name)) wavFile_ = name;
}

void cLameEncoder::Mp3File(const QString& name) {
  if (!FileExists(name)) mp3File_ = name;
}

void cLameEncoder::Encode() {
  convert([this] { encodeFile(); });
}

void cLameEncoder::EncodeStream(PcmSource& source) {
  convert([this, &source] { encodeStream(source); });
}

void cLameEncoder::convert(const std::function<void()>& encode) {
  lameInit();
  if (stream_ == 0) throw lameError(1, "lameConvert", "Lame engine not initialised");
  try {
    encode();
    lameClose();
  } catch (const NumberedError& error) {
    closeStreamIgnoringErrors();
    throw NumberedError(error.number(), errorSource(u"lameConvert"), error.description());
  } catch (...) {
    closeStreamIgnoringErrors();
    throw;
  }
}

// The reader and the writer live for this call only: whatever happens, both files are closed
// when it returns.
void cLameEncoder::encodeFile() {
  const auto reader = createWavReader();
  const auto writer = createMp3Writer();
  const std::int32_t total = reader->AudioLength() * 2;
  std::int32_t position = 0;
  bool cancel = false;

  while (!cancel && reader->Read()) {
    encodeChunk(reader->ReadBufferPtr(), reader->ReadBufferSize() * 2, *writer);
    position += reader->ReadBufferSize() * 2;
    raiseProgress(position, total, cancel);
  }
  if (!cancel) {
    // The chunk that reached the end of the data.
    if (reader->ReadSize() > 0) encodeChunk(reader->ReadBufferPtr(), reader->ReadSize() * 2, *writer);
    finishStream(*writer);
    raiseProgress(total, total, cancel);
  }
  writer->CloseFile();
  if (cancel) KillFile(writer->Filename());
}

// The chunks the WAV reader would deliver: full ones while audio follows them, then the one that
// reaches the end, full or short.
void cLameEncoder::encodeStream(PcmSource& source) {
  const auto writer = createMp3Writer();
  std::vector<std::int16_t> chunk(chunkSize_);
  std::vector<std::int16_t> next(chunkSize_);
  const std::size_t fullChunk = chunk.size() * sizeof(std::int16_t);
  std::size_t filled = fillChunk(source, chunk);
  while (filled == fullChunk) {
    const std::size_t nextFilled = fillChunk(source, next);
    if (nextFilled == 0) break;
    encodeChunk(chunk.data(), static_cast<std::int32_t>(chunkSize_), *writer);
    std::swap(chunk, next);
    filled = nextFilled;
  }
  if (filled > 0) encodeChunk(chunk.data(), static_cast<std::int32_t>(filled / sizeof(std::int16_t)), *writer);
  finishStream(*writer);
  writer->CloseFile();
}

std::unique_ptr<cWavReader> cLameEncoder::createWavReader() const {
  auto reader = std::make_unique<cWavReader>();
  reader->ReadBufferSize(static_cast<std::int32_t>(chunkSize_ / 2));
  reader->Filename(wavFile_);
  return reader;
}

std::unique_ptr<cMp3Writer> cLameEncoder::createMp3Writer() const {
  auto writer = std::make_unique<cMp3Writer>();
  writer->BufferSize(static_cast<std::int32_t>(outputSize_));
  writer->Filename(mp3File_);
  return writer;
}

void cLameEncoder::encodeChunk(const std::int16_t* samples, std::int32_t count, cMp3Writer& writer) const {
  std::uint32_t produced = 0;
  CheckLameError(lameenc::library().beEncodeChunk(stream_, static_cast<std::uint32_t>(count), samples,
                                                   writer.BufferPointer(), &produced),
                 "lameConvert");
  writer.WriteBufferToFile(static_cast<std::int32_t>(produced));
}

// Flushes the encoder and puts its final header frame over the placeholder at the file's start.
void cLameEncoder::finishStream(cMp3Writer& writer) const {
  std::uint32_t produced = 0;
  CheckLameError(lameenc::library().beDeinitStream(stream_, writer.BufferPointer(), &produced), "lameConvert");
  writer.WriteBufferToFile(static_cast<std::int32_t>(produced));
  CheckLameError(lameenc::library().beInfoTagFrame(stream_, writer.BufferPointer(), &produced), "lameConvert");
  if (produced > 0) writer.WriteBufferToFileStart(static_cast<std::int32_t>(produced));
}

void cLameEncoder::raiseProgress(std::int32_t samplesDone, std::int32_t samplesTotal, bool& cancel) const {
  if (Progress) Progress(samplesDone, samplesTotal, cancel);
}

void cLameEncoder::lameInit() {
  lameClose();
  const BE_ERR result = lameenc::library().beInitStream(&config_, &chunkSize_, &outputSize_, &stream_);
  if (result != BE_ERR_SUCCESSFUL) {
    chunkSize_ = 0;
    outputSize_ = 0;
    stream_ = 0;
  }
  CheckLameError(result, "lameInit");
}

void cLameEncoder::lameClose() {
  if (stream_ == 0) return;
  const BE_ERR result = lameenc::library().beCloseStream(stream_);
  stream_ = 0;
  chunkSize_ = 0;
  outputSize_ = 0;
  CheckLameError(result, "lameClose");
}

void cLameEncoder::closeStreamIgnoringErrors() noexcept {
  try {
    lameClose();
  } catch (...) {  // the caller reports the failure that brought it here, or none at all
  }
}

void cLameEncoder::CheckLameError(BE_ERR result, const char* procedure) {
  if (result == BE_ERR_SUCCESSFUL) return;
  // The library's result is a signed 32-bit value to the user.
  const auto code = static_cast<std::int32_t>(result);
  throw lameError(code, procedure, result < kMessages.size() ? kMessages.at(result) : "");
}

bool cLameEncoder::FileExists(const QString& name) {
  if (name.isEmpty()) return false;
  const QFileInfo info(name);
  return info.isFile() && !info.isHidden();
}

void cLameEncoder::KillFile(const QString& name) { QFile::remove(name); }

}  // namespace encoder
