#include "tags/mpeg_header.h"

#include "platform/forms/rounding.h"
#include "tags/id3v2_header.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <optional>

namespace tags {
namespace {

// How much of the start of the audio is searched for the first frame.
constexpr qsizetype kHeaderSearchSize = 4096;
constexpr qsizetype kXingOffset = 36;
constexpr qsizetype kXingFrameCountEnd = 48;  // the frame count's last byte is at offset 47

constexpr std::array<const char*, 4> kModes = {"Stereo", "Joint Stereo", "2 Channel", "Mono"};
constexpr std::array<const char*, 4> kEmphases = {"None", "50/15 microsec", "invalid", "CITT j. 17"};

bool InRange(std::uint8_t byte, std::uint8_t lower, std::uint8_t upper) { return lower <= byte && byte <= upper; }

// The Xing frame count is turned into seconds at 38 frames a second plus one frame every third second.
int ExtraFrame(std::int64_t second) { return second % 3 == 0 ? 1 : 0; }

struct VbrInfo {
  std::int64_t seconds;
  QString bitrateText;
};

std::optional<VbrInfo> GetVbrInfo(std::int64_t frameCount, qint64 audioLength) {
  std::int64_t remaining = frameCount - 57;
  std::int64_t seconds = 0;
  while (remaining > 0) {
    ++seconds;
    remaining -= 38 + ExtraFrame(seconds);
  }
  if (seconds == 0) return std::nullopt;
  return VbrInfo{seconds, QString::number(audioLength * 8 / (seconds * 1000)) + QStringLiteral(" Kbit (VBR)")};
}

// Layer III bit rates in kbit/s, whatever the layer.
int bitRateKbps(bool mpeg2, int index) {
  if (mpeg2) return index < 8 ? index * 8 : (index - 8) * 16 + 64;
  if (index <= 5) return (index + 3) * 8;
  if (index <= 9) return (index - 5) * 16 + 64;
  if (index <= 13) return (index - 9) * 32 + 128;
  return 320;
}

int frequencyHz(bool mpeg2, int index) {
  const int mpeg1Hz = index <= 3 ? 44100 : index <= 7 ? 48000 : 32000;
  return mpeg2 ? mpeg1Hz / 2 : mpeg1Hz;
}

QString layerText(std::uint8_t versionAndLayer) {
  if (InRange(versionAndLayer, 0xFA, 0xFB) || InRange(versionAndLayer, 0xF2, 0xF3)) return QStringLiteral("layer 3");
  if (InRange(versionAndLayer, 0xFC, 0xFD) || InRange(versionAndLayer, 0xF4, 0xF5)) return QStringLiteral("layer 2");
  return QStringLiteral("layer 1");
}

QString twoDigits(std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString lengthText(std::int64_t seconds) {
  const QString hours = seconds >= 3600 ? twoDigits(seconds / 3600) + u':' : QString();
  return hours + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

// Megabytes rounded to hundredths, halves to the even hundredth, without trailing zeros.
QString sizeText(qint64 fileLength) {
  const auto hundredths =
      static_cast<std::int64_t>(forms::roundHalfEven(static_cast<double>(fileLength) * 100.0 / 1048576.0));
  QString text = QString::number(hundredths / 100);
  if (hundredths % 100 != 0) {
    QString decimals = twoDigits(hundredths % 100);
    if (decimals.endsWith(u'0')) decimals.chop(1);
    text += u'.' + decimals;
  }
  return text + QStringLiteral(" MB");
}

QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Offset of the first frame sync: 0xFF followed by an MPEG 1 or 2 version-and-layer byte.
std::optional<qsizetype> findFrame(QByteArrayView bytes) {
  for (qsizetype i = 0; i + 4 < bytes.size(); ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i + 1]);
    if (static_cast<std::uint8_t>(bytes[i]) == 0xFF && (InRange(next, 0xF2, 0xF7) || InRange(next, 0xFA, 0xFF))) {
      return i;
    }
  }
  return std::nullopt;
}

// The Xing frame count (its low three bytes) when the frame carries a Xing header.
std::optional<std::int64_t> xingFrameCount(QByteArrayView frame) {
  if (frame.size() < kXingFrameCountEnd || frame.sliced(kXingOffset, 4) != "Xing") return std::nullopt;
  const auto byteAt = [&](qsizetype offset) {
    return static_cast<std::int64_t>(static_cast<std::uint8_t>(frame[offset]));
  };
  return 65536 * byteAt(45) + 256 * byteAt(46) + byteAt(47);
}

}  // namespace

void ReadMpegHeader(QIODevice& file, qint64 audioEnd, Mp3Info& info, std::int32_t& LengthSeconds) {
  // An ID3v2 tag's texts hold bytes that pass for a frame sync (the byte-order mark FF FE of
  // UTF-16), and its pictures run to hundreds of kilobytes: the audio begins behind it.
  const qint64 audioStart = id3v2TagsEnd(file);
  const qint64 fileLength = file.size();
  const qint64 audioLength = std::max<qint64>(audioEnd - audioStart, 0);
  // Audio shorter than the search size reads as if zero bytes followed the file's end.
  QByteArray bytes = file.seek(audioStart) ? file.read(kHeaderSearchSize) : QByteArray();
  bytes.append(kHeaderSearchSize - bytes.size(), '\0');

  const std::optional<qsizetype> frameStart = findFrame(bytes);
  if (!frameStart) return;
  const QByteArrayView frame = QByteArrayView(bytes).sliced(*frameStart);
  const auto versionAndLayer = static_cast<std::uint8_t>(frame[1]);
  const auto rateByte = static_cast<std::uint8_t>(frame[2]);
  const auto modeByte = static_cast<std::uint8_t>(frame[3]);
  const bool mpeg2 = InRange(versionAndLayer, 0xF2, 0xF7);

  info.CRC = yesNo((versionAndLayer & 0x01) == 0);
  info.Version = mpeg2 ? QStringLiteral("MPEG 2.0") : QStringLiteral("MPEG 1.0");
  info.Layer = layerText(versionAndLayer);
  info.Frequency = QString::number(frequencyHz(mpeg2, rateByte & 0x0F)) + QStringLiteral(" Hz");
  const int kbps = bitRateKbps(mpeg2, rateByte >> 4);
  info.Bitrate = QString::number(kbps);
  if (kbps == 0) return;
  LengthSeconds = static_cast<std::int32_t>(audioLength / (kbps / 8) / 1000);

  std::int64_t seconds = LengthSeconds;
  if (const std::optional<std::int64_t> frameCount = xingFrameCount(frame)) {
    const std::optional<VbrInfo> vbr = GetVbrInfo(*frameCount, audioLength);
    if (!vbr) return;
    info.Bitrate = vbr->bitrateText;
    seconds = vbr->seconds;
  } else {
    info.Bitrate += QStringLiteral(" Kbps");
  }
  info.Length = lengthText(seconds);
  info.Copyright = yesNo((modeByte & 0x08) != 0);
  info.Original = yesNo((modeByte & 0x04) != 0);
  info.Emphasis = QString::fromLatin1(kEmphases[modeByte & 0x03]);
  info.Mode = QString::fromLatin1(kModes[modeByte >> 6]);
  info.Size = sizeText(fileLength);
}

}  // namespace tags
