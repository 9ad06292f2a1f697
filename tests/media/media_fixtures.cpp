#include "tests/media/media_fixtures.h"

#include "tests/support/outside_tools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace media_test {
namespace {

QTemporaryDir& folder() {
  static QTemporaryDir made;
  return made;
}

}  // namespace

QString sweepWave() {
  const QString path = folder().filePath(QStringLiteral("sweep.wav"));
  if (!QFile::exists(path)) {
    // Without dither the sweep, and every MP3 made from it, is the same on every run.
    testing_support::runTool(
        QStringLiteral("sox"),
        {QStringLiteral("--no-dither"), QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
         QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), path,
         QStringLiteral("synth"), QStringLiteral("3"), QStringLiteral("sine"), QStringLiteral("200-2000"),
         QStringLiteral("vol"), QStringLiteral("0.5")});
  }
  return path;
}

QString sweepMp3(const QString& lameArguments) {
  static std::map<QString, QString> made;
  QString& path = made[lameArguments];
  if (path.isEmpty()) {
    path = folder().filePath(QStringLiteral("sweep%1.mp3").arg(made.size()));
    testing_support::runTool(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} +
                                                         lameArguments.split(u' ') + QStringList{sweepWave(), path});
  }
  return path;
}

QString joinedMp3(const QStringList& lameArguments) {
  QByteArray joined;
  for (const QString& arguments : lameArguments) {
    QFile part(sweepMp3(arguments));
    EXPECT_TRUE(part.open(QIODevice::ReadOnly));
    joined += part.readAll();
  }
  const QString path = folder().filePath(lameArguments.join(u'+').replace(u' ', u'_') + QStringLiteral(".mp3"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  EXPECT_EQ(file.write(joined), joined.size());
  return path;
}

QString mp3WithUndecodableFrames(int first, int count) {
  QFile encoded(sweepMp3(QStringLiteral("-b 128")));
  EXPECT_TRUE(encoded.open(QIODevice::ReadOnly));
  QByteArray bytes = encoded.readAll();
  // A 128 kbit/s frame at 44100 Hz takes 417 bytes, and one more where its header sets the padding bit.
  constexpr qsizetype kHeaderSize = 4;
  qsizetype at = 0;
  for (int frame = 0; frame < first + count && at + kHeaderSize <= bytes.size(); ++frame) {
    const qsizetype size = 417 + ((static_cast<std::uint8_t>(bytes[at + 2]) >> 1) & 1);
    if (frame >= first) bytes.replace(at + kHeaderSize, size - kHeaderSize, QByteArray(size - kHeaderSize, '\xff'));
    at += size;
  }
  const QString path = folder().filePath(QStringLiteral("undecodable_%1_%2.mp3").arg(first).arg(count));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  EXPECT_EQ(file.write(bytes), bytes.size());
  return path;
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
