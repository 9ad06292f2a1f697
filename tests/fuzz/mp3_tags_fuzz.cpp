// libFuzzer target for the MP3 tag module: any file reads, with texts that end before any zero
// byte; the file's own tag and lyrics written back as the save does read back the same, comment
// and ID3v1.1 track number included; writing the lyrics and a tag read back from it leaves the
// audio unchanged and ends the file with exactly one block and one tag, and writing empty lyrics
// then leaves no lyrics behind.

#include "platform/forms/codepage.h"
#include "tags/blank_trim.h"
#include "tags/lyrics3_block.h"
#include "tags/mmp3.h"
#include "tags/mp3_tail.h"
#include "tests/fuzz/fuzz_check.h"

#include <QBuffer>
#include <QFile>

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
  tags::Mmp3() = {};
  const tags::Mp3Info info = tags::GetMp3Info(path);

  const QByteArray audio = audioOf(original);
  writeBackAndCheck(path, info);
  writeAndCheck(path, audio, info.Lyrics);
  writeAndCheck(path, audio, QString());
  return 0;
}
