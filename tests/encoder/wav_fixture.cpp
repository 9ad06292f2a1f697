#include "tests/encoder/wav_fixture.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace encoder_test {
namespace {

template <typename Value>
std::string littleEndian(Value value) {
  std::string bytes(sizeof(Value), '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

std::int16_t toneSample(int frame, double frequency, int sampleRate) {
  return static_cast<std::int16_t>(std::lround(8000.0 * std::sin(2 * std::numbers::pi * frequency * frame / sampleRate)));
}

}  // namespace

std::vector<std::int16_t> stereoTone(int frames, int sampleRate) {
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(frames) * 2);
  for (int frame = 0; frame < frames; ++frame) {
    samples.push_back(toneSample(frame, 440, sampleRate));
    samples.push_back(toneSample(frame, 660, sampleRate));
  }
  return samples;
}

std::vector<std::int16_t> stereoNoise(int frames) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> sample(-16000, 16000);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
  for (auto& value : samples) value = static_cast<std::int16_t>(sample(random));
  return samples;
}

std::string sampleBytes(const std::vector<std::int16_t>& samples) {
  std::string bytes;
  bytes.reserve(samples.size() * 2);
  for (const std::int16_t sample : samples) bytes += littleEndian(sample);
  return bytes;
}

std::string chunk(std::string_view identifier, std::string_view contents, std::int64_t declaredSize) {
  const auto size = static_cast<std::uint32_t>(declaredSize < 0 ? static_cast<std::int64_t>(contents.size()) : declaredSize);
  std::string bytes(identifier);
  bytes += littleEndian(size);
  bytes += contents;
  if (contents.size() % 2 != 0) bytes += '\0';
  return bytes;
}

std::string riff(std::string_view formType, std::string_view chunks) {
  return chunk("RIFF", std::string(formType) + std::string(chunks));
}

std::string formatContents(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate, std::uint16_t formatTag,
                           std::string_view extra) {
  const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  return littleEndian(formatTag) + littleEndian(channels) + littleEndian(rate) + littleEndian(rate * blockAlign) +
         littleEndian(blockAlign) + littleEndian(bits) + std::string(extra);
}

std::string wavFile(const std::vector<std::int16_t>& samples) {
  return riff("WAVE", chunk("fmt ", formatContents(2, 16)) + chunk("data", sampleBytes(samples)));
}

QString writeFile(const QString& path, std::string_view bytes) {
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  EXPECT_TRUE(written) << path.toStdString();
  return path;
}

}  // namespace encoder_test
