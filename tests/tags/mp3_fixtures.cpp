#include "tests/tags/mp3_fixtures.h"

#include "tests/support/outside_tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace tags_test {
namespace {

QByteArray encodeTone(ToneEncoding encoding, int seconds) {
  QTemporaryDir folder;
  const QString wav = folder.filePath(QStringLiteral("tone.wav"));
  const QString mp3 = folder.filePath(QStringLiteral("tone.mp3"));
  testing_support::runTool(QStringLiteral("sox"),
          {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
           QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
           QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440")});
  const QStringList quality = encoding == ToneEncoding::Cbr128
                                  ? QStringList{QStringLiteral("-b"), QStringLiteral("128")}
                                  : QStringList{QStringLiteral("-V"), QStringLiteral("4")};
  testing_support::runTool(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} + quality + QStringList{wav, mp3});
  return readBytes(mp3);
}

QByteArray padded(QByteArray text, qsizetype width, char pad) {
  text.truncate(width);
  return text.leftJustified(width, pad);
}

}  // namespace

QByteArray encodedTone(ToneEncoding encoding, int seconds) {
  static std::map<std::pair<ToneEncoding, int>, QByteArray> made;
  QByteArray& bytes = made[{encoding, seconds}];
  if (bytes.isEmpty()) bytes = encodeTone(encoding, seconds);
  return bytes;
}

QByteArray readBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return {};
  }
  return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  EXPECT_TRUE(written) << "cannot write " << path.toStdString();
}

void writeSparseFile(const QString& path, const QByteArray& head, qint64 length) {
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(length);
  EXPECT_TRUE(written) << "cannot write " << path.toStdString();
}

QByteArray frameHeader(std::uint8_t versionAndLayer, std::uint8_t rate, std::uint8_t mode) {
  QByteArray header(4, '\xFF');
  header[1] = static_cast<char>(versionAndLayer);
  header[2] = static_cast<char>(rate);
  header[3] = static_cast<char>(mode);
  return header;
}

QByteArray rawId3v1(const RawId3v1& tag) {
  return "TAG" + padded(tag.title, 30, tag.pad) + padded(tag.artist, 30, tag.pad) + padded(tag.album, 30, tag.pad) +
         padded(tag.year, 4, tag.pad) + padded(tag.comment, 30, tag.pad) + static_cast<char>(tag.genre);
}

QByteArray rawLyrics3Block(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
  QByteArray block = "LYRICSBEGIN";
  for (const auto& [id, data] : fields) block += id + QByteArray::number(data.size()).rightJustified(5, '0') + data;
  return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200";
}

}  // namespace tags_test
