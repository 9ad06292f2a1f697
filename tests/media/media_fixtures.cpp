#include "tests/media/media_fixtures.h"

#include "tests/support/outside_tools.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <utility>

namespace media_test {
namespace {

QTemporaryDir& folder() {
  static QTemporaryDir made;
  return made;
}

// The bytes written to a file of that name in the fixtures' folder; its path.
QString writtenFile(const QString& name, const QByteArray& bytes) {
  const QString path = folder().filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  EXPECT_EQ(file.write(bytes), bytes.size());
  return path;
}

// A short sweep, mono at rate, as sox writes it into a file of that name with the encoding
// arguments; its bytes.
QByteArray soxSweep(const QString& name, const QString& rate, const QString& seconds, const QStringList& encoding) {
  const QString path = folder().filePath(name);
  testing_support::runTool(QStringLiteral("sox"), QStringList{QStringLiteral("--no-dither"), QStringLiteral("-n"),
                                                              QStringLiteral("-r"), rate, QStringLiteral("-c"),
                                                              QStringLiteral("1")} +
                                                      encoding +
                                                      QStringList{path, QStringLiteral("synth"), seconds,
                                                                  QStringLiteral("sine"), QStringLiteral("300-3000"),
                                                                  QStringLiteral("vol"), QStringLiteral("0.5")});
  return testing_support::fileBytes(path);
}

}  // namespace

QString sweepWave(Clip clip) {
  const bool minute = clip == Clip::kMinute;
  const QString path = folder().filePath(minute ? QStringLiteral("minute_sweep.wav") : QStringLiteral("sweep.wav"));
  if (!QFile::exists(path)) {
    // Without dither the sweep, and every file made from it, is the same on every run.
    const QString command =
        minute ? QStringLiteral("--no-dither -n -r 44100 -c 2 -b 16 %1 synth 65 sine 100-5000 square 220-440 tremolo 6 "
                                "100 vol 0.5")
               : QStringLiteral("--no-dither -n -r 44100 -c 2 -b 16 %1 synth 3 sine 200-2000 vol 0.5");
    testing_support::runTool(QStringLiteral("sox"), command.arg(path).split(u' '));
  }
  return path;
}

QString pluckWave() {
  const QString path = folder().filePath(QStringLiteral("plucks.wav"));
  if (!QFile::exists(path)) {
    const QString command =
        QStringLiteral("--no-dither -n -r 44100 -c 2 -b 16 %1 synth 3 pluck C3 pluck G3 tremolo 6 100 vol 0.5");
    testing_support::runTool(QStringLiteral("sox"), command.arg(path).split(u' '));
  }
  return path;
}

namespace {

// The clip (plucks for the short one) made into a file with the extension by encode, given the wave
// and the new path; made once for each key.
QString encodedClip(Clip clip, const QString& key, const QString& extension,
                    const std::function<void(const QString& wave, const QString& path)>& encode) {
  static std::map<QString, QString> made;
  const bool minute = clip == Clip::kMinute;
  QString& path = made[(minute ? QStringLiteral("minute ") : QString()) + key + extension];
  if (path.isEmpty()) {
    path = folder().filePath(QStringLiteral("clip%1.%2").arg(made.size()).arg(extension));
    encode(minute ? sweepWave(Clip::kMinute) : pluckWave(), path);
  }
  return path;
}

}  // namespace

QString ffmpegEncoded(Clip clip, const QString& ffmpegArguments, const QString& extension) {
  const auto encode = [&](const QString& wave, const QString& path) {
    testing_support::runTool(QStringLiteral("ffmpeg"),
                             QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), wave} +
                                 ffmpegArguments.split(u' ') + QStringList{path});
  };
  return encodedClip(clip, QStringLiteral("ffmpeg ") + ffmpegArguments, extension, encode);
}

QString soxEncoded(Clip clip, const QString& soxArguments, const QString& extension) {
  const auto encode = [&](const QString& wave, const QString& path) {
    QStringList arguments{wave};
    if (!soxArguments.isEmpty()) arguments += soxArguments.split(u' ');
    testing_support::runTool(QStringLiteral("sox"), arguments + QStringList{path});
  };
  return encodedClip(clip, QStringLiteral("sox ") + soxArguments, extension, encode);
}

QString sweepMp3(const QString& lameArguments, Clip clip) {
  static std::map<QString, QString> made;
  QString& path = made[(clip == Clip::kMinute ? QStringLiteral("minute ") : QString()) + lameArguments];
  if (path.isEmpty()) {
    path = folder().filePath(QStringLiteral("sweep%1.mp3").arg(made.size()));
    testing_support::runTool(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} +
                                                         lameArguments.split(u' ') +
                                                         QStringList{sweepWave(clip), path});
  }
  return path;
}

QString joinedMp3(const QStringList& lameArguments) {
  QByteArray joined;
  for (const QString& arguments : lameArguments) joined += testing_support::fileBytes(sweepMp3(arguments));
  return writtenFile(lameArguments.join(u'+').replace(u' ', u'_') + QStringLiteral(".mp3"), joined);
}

QString mp3WithUndecodableFrames(int first, int count) {
  QByteArray bytes = testing_support::fileBytes(sweepMp3(QStringLiteral("-b 128")));
  // A 128 kbit/s frame at 44100 Hz takes 417 bytes, and one more where its header sets the padding bit.
  constexpr qsizetype kHeaderSize = 4;
  qsizetype at = 0;
  for (int frame = 0; frame < first + count && at + kHeaderSize <= bytes.size(); ++frame) {
    const qsizetype size = 417 + ((static_cast<std::uint8_t>(bytes[at + 2]) >> 1) & 1);
    if (frame >= first) bytes.replace(at + kHeaderSize, size - kHeaderSize, QByteArray(size - kHeaderSize, '\xff'));
    at += size;
  }
  return writtenFile(QStringLiteral("undecodable_%1_%2.mp3").arg(first).arg(count), bytes);
}

QString imaAdpcmWave(std::uint32_t claimedSamples) {
  QByteArray bytes = soxSweep(QStringLiteral("ima_adpcm.wav"), QStringLiteral("22050"), QStringLiteral("0.25"),
                              {QStringLiteral("-e"), QStringLiteral("ima-adpcm")});
  // The chunk: "fact", its size (4), the sample count, little-endian.
  const qsizetype fact = bytes.indexOf("fact");
  EXPECT_GT(fact, 0);
  if (claimedSamples != 0 && fact > 0) qToLittleEndian(claimedSamples, bytes.data() + fact + 8);
  return writtenFile(QStringLiteral("ima_adpcm_claiming_%1.wav").arg(claimedSamples), bytes);
}

QString flac(const QString& rate, const QString& seconds, std::uint64_t claimedSamples) {
  const QString made = QStringLiteral("sweep_%1_%2").arg(rate, seconds);
  QByteArray bytes = soxSweep(made + QStringLiteral(".flac"), rate, seconds, QStringList{});
  // STREAMINFO, the first block, behind "fLaC" and its 4-byte block header: two block sizes (2
  // bytes each), two frame sizes (3 each), then 20 bits of rate, 3 of channels, 5 of bits per
  // sample and 36 of total samples, big-endian: the total fills the low half of byte 21 and bytes
  // 22 to 25.
  constexpr qsizetype kTotalSamples = 21;
  EXPECT_TRUE(bytes.startsWith("fLaC"));
  if (claimedSamples != 0 && bytes.size() > kTotalSamples + 4) {
    bytes[kTotalSamples] = static_cast<char>((bytes[kTotalSamples] & 0xF0) | ((claimedSamples >> 32) & 0x0F));
    qToBigEndian(static_cast<std::uint32_t>(claimedSamples), bytes.data() + kTotalSamples + 1);
  }
  return writtenFile(made + QStringLiteral("_claiming_%1.flac").arg(claimedSamples), bytes);
}

namespace {

// A variable-length number of a Matroska file at at, and its length in bytes: an element's ID
// keeps its length marker, a size drops it.
std::pair<std::uint64_t, int> ebmlNumber(const QByteArray& bytes, qsizetype at, bool keepMarker) {
  const auto first = static_cast<std::uint8_t>(bytes[at]);
  int length = 1;
  while (length <= 8 && (first & (0x80U >> (length - 1))) == 0) ++length;
  std::uint64_t value = keepMarker ? first : first & ((0x80U >> (length - 1)) - 1);
  for (int i = 1; i < length && at + i < bytes.size(); ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return {value, length};
}

// Sets the time of every block among the elements from at to end, relative to its cluster, to 0;
// descends into the segment, its clusters and their block groups.
void stampBlocksAtClusterStart(QByteArray& bytes, qsizetype at, qsizetype end) {
  constexpr std::uint64_t kSegment = 0x18538067, kCluster = 0x1F43B675, kBlockGroup = 0xA0, kBlock = 0xA1,
                          kSimpleBlock = 0xA3;
  while (at < end) {
    const auto [id, idLength] = ebmlNumber(bytes, at, true);
    const auto [size, sizeLength] = ebmlNumber(bytes, at + idLength, false);
    const qsizetype body = at + idLength + sizeLength;
    const auto bounded = static_cast<qsizetype>(std::min<std::uint64_t>(size, INT32_MAX));
    const qsizetype bodyEnd = std::min<qsizetype>(end, body + bounded);
    if (id == kSegment || id == kCluster || id == kBlockGroup) {
      stampBlocksAtClusterStart(bytes, body, bodyEnd);
    } else if ((id == kBlock || id == kSimpleBlock) && body + 3 <= bodyEnd) {
      // The track number (one byte for track 1), then the time as a signed 16-bit number.
      bytes[body + 1] = 0;
      bytes[body + 2] = 0;
    }
    at = bodyEnd;
  }
}

}  // namespace

QString wmaWithFirstTimestampDamaged() {
  QByteArray bytes = testing_support::fileBytes(ffmpegEncoded(Clip::kMinute, QStringLiteral("-c:a wmav2"), QStringLiteral("wma")));
  // The first data packet follows the data object's header (its ID, its size, the file's ID, the
  // packet count and two reserved bytes: 50 bytes). As ffmpeg writes it, the packet starts with
  // error correction (0x82 and two bytes), its flags, padding length, send time and duration, the
  // payload flags, then the first payload: its stream, object number, offset, the length of its
  // replicated data (8), the object's size and, at byte 24, its presentation time in milliseconds.
  const QByteArray dataObject = QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c");
  const qsizetype packet = bytes.indexOf(dataObject) + 50;
  EXPECT_GT(packet, 50);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[packet]), 0x82);
  EXPECT_EQ(bytes[packet + 19], 8);
  bytes[packet + 27] = 0x3f;
  return writtenFile(QStringLiteral("first_timestamp_damaged.wma"), bytes);
}

QString webmWithBlocksAtTheirClusterStart() {
  QByteArray bytes = testing_support::fileBytes(ffmpegEncoded(Clip::kMinute, QStringLiteral("-c:a libopus"), QStringLiteral("webm")));
  stampBlocksAtClusterStart(bytes, 0, bytes.size());
  return writtenFile(QStringLiteral("blocks_at_cluster_start.webm"), bytes);
}

double ffprobeDuration(const QString& path) {
  const QByteArray json = testing_support::runTool(
      QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                  QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                                  QStringLiteral("stream=duration,start_time"), QStringLiteral("-of"),
                                  QStringLiteral("json"), path});
  const QJsonObject stream = QJsonDocument::fromJson(json).object()[QStringLiteral("streams")].toArray()[0].toObject();
  return stream[QStringLiteral("duration")].toString().toDouble() -
         stream[QStringLiteral("start_time")].toString().toDouble();
}

std::vector<float> ffmpegSamples(const QString& path) {
  static std::map<QString, std::vector<float>> decoded;
  if (const auto found = decoded.find(path); found != decoded.end()) return found->second;
  const QByteArray pcm = testing_support::runTool(
      QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                 QStringLiteral("-f"), QStringLiteral("f32le"), QStringLiteral("-ar"),
                                 QStringLiteral("44100"), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-")});
  std::vector<float> samples(static_cast<std::size_t>(pcm.size()) / sizeof(float));
  std::memcpy(samples.data(), pcm.constData(), samples.size() * sizeof(float));
  decoded[path] = samples;
  return samples;
}

}  // namespace media_test
