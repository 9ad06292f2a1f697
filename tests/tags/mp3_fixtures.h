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

// An ID3v1.1 comment: text filled up with pad to 28 bytes, a zero byte and the track number.
QByteArray id3v11Comment(const QByteArray& text, std::uint8_t track, char pad = '\0');

// Tags as files carry them (ID3v1.0 and ID3v1.1, fields with bytes behind their zero byte), with
// the title, comment and track number a reader takes from them: a text ends at its first zero
// byte, and the track number is no part of the comment.
struct Id3v1Reading {
  const char* name;
  RawId3v1 tag;
  QString title;
  QString comment;
  std::uint8_t track = 0;
};
const std::vector<Id3v1Reading>& id3v1Readings();

// A Lyrics3 v2 block with the given fields (id, data), as another program might write it.
QByteArray rawLyrics3Block(const std::vector<std::pair<QByteArray, QByteArray>>& fields);

// An ID3v2 tag of version 2.<version> (3 or 4) around its frames, with a footer when asked
// (version 4 has one).
QByteArray id3v2Tag(int version, const QByteArray& frames, bool footer = false);
// A text frame in UTF-16 behind the byte-order mark FF FE, as most taggers write one.
QByteArray id3v2TextFrame(int version, const QByteArray& id, const QString& text);
// A front cover holding picture (any bytes), as an attached-picture frame.
QByteArray id3v2CoverFrame(int version, const QByteArray& picture);

// The ID3v2 tags that MP3 files of users' libraries begin with, to put in front of audio.
struct Id3v2Case {
  const char* what;
  QByteArray tag;
};
// None, a 2.3 tag of texts, a 2.3 tag of texts and a cover over 100 KB, a 2.4 tag with a footer.
std::vector<Id3v2Case> id3v2Cases();

// The whole seconds of a Length text of the information record ("mm:ss" or "hh:mm:ss").
int secondsOfLength(const QString& length);

}  // namespace tags_test
