/*
 * Makes the bytes and files that the tag tests work on: encoded audio, raw ID3v1, Lyrics3 and
 * ID3v2 data, and tables of cases built from them. The tags are put together byte by byte without
 * calling the tags code, so a mistake there cannot hide in the expected data. Tests join these
 * byte arrays in file order and pass them to writeBytes. The audio comes from the sox and lame
 * programs, run once for each encoding and length and then kept. The file helpers report a failure
 * to GoogleTest and let the test go on.
 */
#include "tests/tags/mp3_fixtures.h"

#include "tests/support/outside_tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <map>

namespace tags_test {
namespace {

// Sox makes a 440 Hz sine as 16-bit stereo at 44,100 Hz, and lame encodes it. The result is read
// into memory before the temporary folder is deleted on return.
QByteArray encodeTone(ToneEncoding encoding, int seconds) {
  QTemporaryDir folder;
  const QString wav = folder.filePath(QStringLiteral("tone.wav"));
  const QString mp3 = folder.filePath(QStringLiteral("tone.mp3"));
  testing_support::runTool(QStringLiteral("sox"),
          {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
           QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
           QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440")});
  // "-b 128" gives a constant bit rate, "-V 4" a variable one.
  const QStringList quality = encoding == ToneEncoding::Cbr128
                                  ? QStringList{QStringLiteral("-b"), QStringLiteral("128")}
                                  : QStringList{QStringLiteral("-V"), QStringLiteral("4")};
  testing_support::runTool(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} + quality + QStringList{wav, mp3});
  return readBytes(mp3);
}

QByteArray padded(QByteArray text, qsizetype width, char pad) {
  // leftJustified leaves a text longer than the width as it is, so it has to be cut first to give
  // exactly width bytes.
  text.truncate(width);
  return text.leftJustified(width, pad);
}

// Seven bits in each of four bytes: the form of an ID3v2 tag's size (and of a 2.4 frame's).
QByteArray synchsafe(qsizetype size) {
  QByteArray bytes(4, '\0');
  // The shifts are 21, 14, 7 and 0, so 257 = 2 * 128 + 1 gives the bytes 0, 0, 2, 1. The top bit
  // of each byte stays clear. Sizes from 2^28 on do not fit and would lose their upper bits.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((size >> (7 * (3 - i))) & 0x7F);
  return bytes;
}

// A frame is its four-letter id, four size bytes, two flag bytes left at zero, and the body. Only
// the size differs by version: a body of 200 bytes is 00 00 01 48 in version 4 and 00 00 00 C8
// otherwise.
QByteArray id3v2Frame(int version, const QByteArray& id, const QByteArray& body) {
  QByteArray size(4, '\0');
  if (version == 4) {
    size = synchsafe(body.size());
  } else {
    qToBigEndian(static_cast<quint32>(body.size()), size.data());
  }
  return id + size + QByteArray(2, '\0') + body;
}

}  // namespace

QByteArray encodedTone(ToneEncoding encoding, int seconds) {
  static std::map<std::pair<ToneEncoding, int>, QByteArray> made;
  // The reference points into the map, so filling it below also stores the audio for the next
  // call. If the tools gave nothing the entry stays empty, and the next call tries again.
  QByteArray& bytes = made[{encoding, seconds}];
  if (bytes.isEmpty()) bytes = encodeTone(encoding, seconds);
  return bytes;
}

// A file that cannot be read fails the test but does not stop it; the caller goes on with an empty
// array.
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
  // Opening with WriteOnly empties an existing file, so nothing of an older, longer content stays
  // behind the new bytes.
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  EXPECT_TRUE(written) << "cannot write " << path.toStdString();
}

// After the head the file is stretched to length, and the added bytes read as zeros. Large files
// can be made this way without holding their content in memory.
void writeSparseFile(const QString& path, const QByteArray& head, qint64 length) {
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(length);
  EXPECT_TRUE(written) << "cannot write " << path.toStdString();
}

// The first byte stays 0xFF, the start of the frame sync. The arguments 0xFB, 0x90, 0x44 give FF
// FB 90 44.
QByteArray frameHeader(std::uint8_t versionAndLayer, std::uint8_t rate, std::uint8_t mode) {
  QByteArray header(4, '\xFF');
  header[1] = static_cast<char>(versionAndLayer);
  header[2] = static_cast<char>(rate);
  header[3] = static_cast<char>(mode);
  return header;
}

// The parts add up to 3 + 3 * 30 + 4 + 30 + 1 = 128 bytes. Texts that are too long are cut, so
// each field stays at its place.
QByteArray rawId3v1(const RawId3v1& tag) {
  return "TAG" + padded(tag.title, 30, tag.pad) + padded(tag.artist, 30, tag.pad) + padded(tag.album, 30, tag.pad) +
         padded(tag.year, 4, tag.pad) + padded(tag.comment, 30, tag.pad) + static_cast<char>(tag.genre);
}

// The result has exactly 30 bytes, 28 of text, a zero and the track, so rawId3v1 neither cuts nor
// pads it.
QByteArray id3v11Comment(const QByteArray& text, std::uint8_t track, char pad) {
  return padded(text, 28, pad) + '\0' + static_cast<char>(track);
}

// Shared by the tests of both readers, so a case added here is checked in each. The titles and
// comments with a zero byte inside are given their length of 14, as the literal would otherwise
// end at that zero.
const std::vector<Id3v1Reading>& id3v1Readings() {
  static const QByteArray kThirty = "A comment of 30 characters ok!";
  static const QByteArray kTwentyEight = "Twenty-eight characters long";
  static const std::vector<Id3v1Reading> readings = {
      {"v1.0, 30-character comment", {.title = "Song", .comment = kThirty}, "Song", QString::fromLatin1(kThirty)},
      {"v1.0, zero-padded comment", {.title = "Song", .comment = "my comment", .pad = '\0'}, "Song", "my comment"},
      {"v1.1, track 1", {.title = "Song", .comment = id3v11Comment("my comment", 1)}, "Song", "my comment", 1},
      {"v1.1, track 7", {.title = "Song", .comment = id3v11Comment("my comment", 7)}, "Song", "my comment", 7},
      {"v1.1, track 255", {.title = "Song", .comment = id3v11Comment("my comment", 255)}, "Song", "my comment", 255},
      {"v1.1 padded with spaces, track 3",
       {.title = "Song", .comment = id3v11Comment("my comment", 3, ' ')},
       "Song",
       "my comment",
       3},
      {"v1.1, 28-character comment, track 12",
       {.title = "Song", .comment = id3v11Comment(kTwentyEight, 12)},
       "Song",
       QString::fromLatin1(kTwentyEight),
       12},
      {"bytes behind the zero byte",
       {.title = QByteArray("Song\0old title", 14), .comment = QByteArray("Hi\0old comment", 14)},
       "Song",
       "Hi"},
  };
  return readings;
}

QByteArray rawLyrics3Block(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
  QByteArray block = "LYRICSBEGIN";
  for (const auto& [id, data] : fields) block += id + QByteArray::number(data.size()).rightJustified(5, '0') + data;
  // The size is taken before anything is added behind the fields, so it covers "LYRICSBEGIN" and
  // the fields alone. A single field "IND" with "11" gives 11 + 3 + 5 + 2 = 21, written as 000021.
  return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200";
}

QByteArray id3v2Tag(int version, const QByteArray& frames, bool footer) {
  // Version, revision, flags (0x10: a footer follows the frames), size.
  QByteArray fields(3, '\0');
  fields[0] = static_cast<char>(version);
  if (footer) fields[2] = '\x10';
  // The size counts the frames only, neither the ten header bytes nor the ten of a footer. The
  // footer repeats the header's fields behind "3DI".
  fields += synchsafe(frames.size());
  return "ID3" + fields + frames + (footer ? "3DI" + fields : QByteArray());
}

QByteArray id3v2TextFrame(int version, const QByteArray& id, const QString& text) {
  QByteArray body(1, '\1');  // UTF-16 with a byte-order mark
  // The mark U+FEFF goes first, and each character is written low byte first. The mark becomes FF
  // FE, which tells the reader this order, and "T" becomes 54 00.
  for (const QChar c : QChar(QChar::ByteOrderMark) + text) {
    body += static_cast<char>(c.unicode() & 0xFF);
    body += static_cast<char>(c.unicode() >> 8);
  }
  return id3v2Frame(version, id, body);
}

QByteArray id3v2CoverFrame(int version, const QByteArray& picture) {
  // Latin-1 texts: the MIME type, picture type 3 (front cover), an empty description.
  return id3v2Frame(version, "APIC", QByteArray("\0image/jpeg\0\3\0", 14) + picture);
}

// With the cover, a reader that searches for the first frame without skipping the tag by its size
// stops inside the picture. In the last case it must also skip the ten bytes of the footer.
std::vector<Id3v2Case> id3v2Cases() {
  const auto texts = [](int version) {
    return id3v2TextFrame(version, "TIT2", QStringLiteral("Twinkle")) +
           id3v2TextFrame(version, "TPE1", QStringLiteral("Traditional"));
  };
  // Bytes of 0xFF: any two of them pass for a frame sync.
  const QByteArray cover(150 * 1024, '\xFF');
  return {
      {"no ID3v2 tag", {}},
      {"ID3v2.3 tag of texts", id3v2Tag(3, texts(3))},
      {"ID3v2.3 tag of texts and a cover", id3v2Tag(3, texts(3) + id3v2CoverFrame(3, cover))},
      {"ID3v2.4 tag with a footer", id3v2Tag(4, texts(4), true)},
  };
}

// Each part multiplies the sum so far by 60, so both forms work: "01:02:05" goes 1, 62, 3725. An
// empty text gives 0.
int secondsOfLength(const QString& length) {
  int seconds = 0;
  for (const QStringView part : QStringView(length).split(u':')) seconds = seconds * 60 + part.toInt();
  return seconds;
}

}  // namespace tags_test
