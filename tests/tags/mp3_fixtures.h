#pragma once
// MP3 files for the tag tests: real ones from the lame encoder on a generated tone, and
// synthetic ones that hold just a frame header, with tags and Lyrics3 blocks built byte by byte.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace tags_test {

enum class ToneEncoding { Cbr128, Vbr };

// Seconds (three unless given) of a 440 Hz stereo tone at 44100 Hz, encoded by lame (no tags);
// made once per run.
QByteArray encodedTone(ToneEncoding encoding, int seconds = 3);

QByteArray readBytes(const QString& path);
// Writes bytes to path; a failure fails the test.
void writeBytes(const QString& path, const QByteArray& bytes);

// A file of length bytes: head, then zero bytes.
void writeSparseFile(const QString& path, const QByteArray& head, qint64 length);

// The four bytes of a frame header: 0xFF, then the version-and-layer, rate and mode bytes.
QByteArray frameHeader(std::uint8_t versionAndLayer, std::uint8_t rate, std::uint8_t mode);

// The raw 128 bytes of an ID3v1 tag; each text is put in as it stands and filled up with pad.
struct RawId3v1 {
  QByteArray title = {};
  QByteArray artist = {};
  QByteArray album = {};
  QByteArray year = {};
  QByteArray comment = {};
  std::uint8_t genre = 0;
  char pad = ' ';
};
QByteArray rawId3v1(const RawId3v1& tag);

// A Lyrics3 v2 block with the given fields (id, data), as another program might write it.
QByteArray rawLyrics3Block(const std::vector<std::pair<QByteArray, QByteArray>>& fields);

}  // namespace tags_test
