#pragma once
// The rendered song as a RIFF WAVE file: a 44-byte PCM header whose two size fields stay 0 until
// the file is finished, then the audio appended block by block as the decoder delivers it.

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>

namespace sondrel {

struct WaveFormat {
  std::uint16_t channels = 2;
  std::uint32_t sampleRate = 44100;
  std::uint16_t bitsPerSample = 16;
};

inline constexpr int kWaveHeaderSize = 44;

// The header a render starts with: both sizes 0 until the file is finished.
std::array<char, kWaveHeaderSize> waveHeader(const WaveFormat& format);

// Every failure comes back as a text naming the file and what went wrong; empty on success.
class WaveFile {
 public:
  // Replaces any file at path with a header of sizes 0.
  QString create(const QString& path, const WaveFormat& format);
  QString append(const char* data, qint64 size);
  // Writes the two sizes for the audio appended so far and closes the file.
  QString finish();

  bool isOpen() const { return file_.isOpen(); }
  std::uint32_t dataLength() const { return dataLength_; }

 private:
  QString failure() const;
  QString writeSizes();

  QFile file_;
  std::uint32_t dataLength_ = 0;
};

}  // namespace sondrel
