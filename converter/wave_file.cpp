#include "converter/wave_file.h"

#include "platform/forms/rounding.h"

#include <QtEndian>
#include <cstring>
#include <limits>
#include <utility>

namespace sondrel {
namespace {

constexpr std::uint32_t kRiffSizeOffset = 4;
constexpr std::uint32_t kDataSizeOffset = 40;
// The RIFF chunk counts everything after its own 8-byte head.
constexpr std::uint32_t kRiffHeadBytes = 8;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kFormatChunkSize = 16;

class HeaderWriter {
 public:
  explicit HeaderWriter(std::array<char, kWaveHeaderSize>& bytes) : bytes_(bytes) {}

  void text(const char (&fourCharacters)[5]) {
    std::memcpy(bytes_.data() + at_, fourCharacters, 4);
    at_ += 4;
  }
  void u16(std::uint16_t value) {
    qToLittleEndian(value, bytes_.data() + at_);
    at_ += 2;
  }
  void u32(std::uint32_t value) {
    qToLittleEndian(value, bytes_.data() + at_);
    at_ += 4;
  }

 private:
  std::array<char, kWaveHeaderSize>& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::array<char, kWaveHeaderSize> waveHeader(const WaveFormat& format) {
  const auto blockAlign = static_cast<std::uint16_t>(
      forms::roundHalfEven(format.channels * format.bitsPerSample / 8.0));
  std::array<char, kWaveHeaderSize> bytes{};
  HeaderWriter header(bytes);
  header.text("RIFF");
  header.u32(0);
  header.text("WAVE");
  header.text("fmt ");
  header.u32(kFormatChunkSize);
  header.u16(kPcmFormat);
  header.u16(format.channels);
  header.u32(format.sampleRate);
  header.u32(blockAlign * format.sampleRate);
  header.u16(blockAlign);
  header.u16(format.bitsPerSample);
  header.text("data");
  header.u32(0);
  return bytes;
}

QString WaveFile::create(const QString& path, const WaveFormat& format) {
  if (file_.isOpen()) file_.close();
  dataLength_ = 0;
  file_.setFileName(path);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failure();
  const auto header = waveHeader(format);
  if (file_.write(header.data(), kWaveHeaderSize) != kWaveHeaderSize) {
    const QString error = failure();
    file_.close();
    return error;
  }
  return {};
}

QString WaveFile::append(const char* data, qint64 size) {
  // The header's sizes are 32-bit: the file cannot hold more.
  if (size > std::numeric_limits<std::uint32_t>::max() - kWaveHeaderSize - dataLength_) {
    return QStringLiteral("Cannot write %1: the audio is longer than a WAV file can hold").arg(file_.fileName());
  }
  if (file_.write(data, size) != size) return failure();
  dataLength_ += static_cast<std::uint32_t>(size);
  return {};
}

QString WaveFile::finish() {
  if (!file_.isOpen()) return {};
  QString error = writeSizes();
  if (!file_.flush() && error.isEmpty()) error = failure();
  file_.close();
  return error;
}

QString WaveFile::writeSizes() {
  const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
      {kRiffSizeOffset, dataLength_ + kWaveHeaderSize - kRiffHeadBytes},
      {kDataSizeOffset, dataLength_},
  };
  for (const auto& [offset, size] : sizes) {
    char bytes[4];
    qToLittleEndian(size, bytes);
    if (!file_.seek(offset) || file_.write(bytes, 4) != 4) return failure();
  }
  return {};
}

QString WaveFile::failure() const {
  return QStringLiteral("Cannot write %1: %2").arg(file_.fileName(), file_.errorString());
}

}  // namespace sondrel
