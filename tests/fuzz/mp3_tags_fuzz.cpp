// libFuzzer target for the MP3 tag module: any file reads, with texts that end before any zero
// byte; an ID3v2 tag put in front of a file changes none of its MPEG fields but the file's size;
// the file's own tag and lyrics written back as the save does read back the same, comment and
// ID3v1.1 track number included; writing the lyrics and a tag read back from it leaves the audio
// unchanged and ends the file with exactly one block and one tag, and writing empty lyrics then
// leaves no lyrics behind.

#include "platform/forms/codepage.h"
#include "tags/blank_trim.h"
#include "tags/lyrics3_block.h"
#include "tags/mmp3.h"
#include "tags/mp3_tail.h"
#include "tests/fuzz/fuzz_check.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  fuzz::require(file.open(QIODevice::ReadOnly), "the written file can be read");
  return file.readAll();
}

// The bytes in front of the tags, as the writer finds them.
QByteArray audioOf(QByteArray bytes) {
  QBuffer buffer(&bytes);
  fuzz::require(buffer.open(QIODevice::ReadOnly), "a buffer opens");
  return bytes.first(tags::scanMp3Tail(buffer).audioEnd);
}

// An ID3v2.3 tag whose 300 bytes of frames are byte-order marks FF FE, each of which passes for
// a frame sync. It is longer than the 137 bytes at a file's end where its tail tags are looked
// for, so where a short file lacks those bytes the tagged one reads this tag's, which spell none
// of the tail tags' texts.
QByteArray id3v2TagInFront() {
  QByteArray tag("ID3\x03\x00\x00\x00\x00\x02\x2C", 10);  // size 2 x 128 + 44
  for (int i = 0; i < 150; ++i) tag += "\xFF\xFE";
  return tag;
}

// The MPEG fields of a file's information, with the length in whole seconds; not its size.
QStringList mpegFieldsOf(const QString& path) {
  tags::Mmp3() = {};
  const tags::Mp3Info info = tags::GetMp3Info(path);
  return {info.Version,
          info.Layer,
          info.CRC,
          info.Frequency,
          info.Bitrate,
          info.Length,
          info.Mode,
          info.Copyright,
          info.Original,
          info.Emphasis,
          QString::number(tags::Mmp3().LengthSeconds)};
}

tags::Id3v1Tag newTag() {
  tags::Id3v1Tag tag;
  tags::setId3v1Text(tag.Title, QStringLiteral("Title"));
  tag.Genre = 7;
  return tag;
}

// Writes the lyrics and the tag and checks the file that results.
void writeAndCheck(const QString& path, const QByteArray& audio, const QString& lyrics) {
  fuzz::require(tags::WriteMp3Tags(path, newTag(), lyrics).isEmpty(), "the tags are written");
  const std::string lyricBytes = forms::toAnsi(lyrics);
  const QByteArray block =
      lyrics.isEmpty() ? QByteArray() : tags::buildLyrics3Block(QByteArrayView(lyricBytes.data(), static_cast<qsizetype>(lyricBytes.size())));
  fuzz::require(fileBytes(path) == audio + block + tags::id3v1Bytes(newTag()),
                "the file is its audio, one block and one tag");
  const tags::Mp3Info info = tags::GetMp3Info(path);
  fuzz::require(info.Title == QStringLiteral("Title") && info.Genre == QStringLiteral("8"), "the tag reads back");
  fuzz::require(info.Lyrics == tags::trimBlanks(forms::fromAnsi(lyricBytes)), "the lyrics read back");
}

bool holdsZero(const QString& text) { return text.contains(QChar(u'\0')); }

// The tag's texts as the reader gives them and its track number.
bool sameTag(const tags::Mp3Info& a, const tags::Mp3Info& b) {
  return a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.Year == b.Year &&
         a.Comment == b.Comment && a.Track == b.Track;
}

// Writes the tag and lyrics the file holds back into it, as the save's first write does.
void writeBackAndCheck(const QString& path, const tags::Mp3Info& info) {
  fuzz::require(!holdsZero(info.Title) && !holdsZero(info.Artist) && !holdsZero(info.Album) &&
                    !holdsZero(info.Year) && !holdsZero(info.Comment),
                "a tag text ends before its first zero byte");
  tags::Id3v1Tag tag;
  tags::setId3v1Text(tag.Title, info.Title);
  tags::setId3v1Text(tag.Artist, info.Artist);
  tags::setId3v1Text(tag.Album, info.Album);
  tags::setId3v1Text(tag.Year, info.Year);
  tags::setId3v1Comment(tag, info.Comment, info.Track);
  fuzz::require(tags::WriteMp3Tags(path, tag, info.Lyrics).isEmpty(), "the file's own tags are written");
  const tags::Mp3Info again = tags::GetMp3Info(path);
  fuzz::require(sameTag(again, info), "the file's own tag reads back the same");
  fuzz::require(again.Lyrics == info.Lyrics, "the file's own lyrics read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = fuzz::scratchFile("song.mp3", fuzz::bytesOf(data, size));
  const QByteArray tagged = id3v2TagInFront() + original;
  fuzz::require(mpegFieldsOf(fuzz::scratchFile("tagged.mp3", tagged.toStdString())) == mpegFieldsOf(path),
                "an ID3v2 tag in front changes no MPEG field");

  tags::Mmp3() = {};
  const tags::Mp3Info info = tags::GetMp3Info(path);

  const QByteArray audio = audioOf(original);
  writeBackAndCheck(path, info);
  writeAndCheck(path, audio, info.Lyrics);
  writeAndCheck(path, audio, QString());
  return 0;
}
