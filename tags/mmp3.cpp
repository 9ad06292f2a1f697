#include "tags/mmp3.h"

#include "platform/forms/atomic_file.h"
#include "platform/forms/codepage.h"
#include "tags/blank_trim.h"
#include "tags/lyrics3_block.h"
#include "tags/mp3_tail.h"
#include "tags/mpeg_header.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <string_view>

namespace tags {
namespace {

// Up to the first zero byte (zero-padded fields, the ID3v1.1 track number), trimmed of blanks.
QString tagText(std::span<const char> field) { return trimBlanks(id3v1Text(field)); }

void readId3v1Texts(const Id3v1Tag& tag, Mp3Info& info) {
  info.Title = tagText(tag.Title);
  info.Artist = tagText(tag.Artist);
  info.Album = tagText(tag.Album);
  info.Year = tagText(tag.Year);
  info.Comment = tagText(tag.Comment);
  info.Track = id3v1Track(tag);
  info.Genre = QString::number(tag.Genre + 1);
}

void ReadMp3Tags(const QString& path, Mp3Info& InfoRecord, Mmp3State& state) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    state.HasID3v1 = false;
    state.HasLyrics3 = false;
    return;
  }
  const Mp3Tail tail = scanMp3Tail(file);
  state.HasID3v1 = tail.id3v1.has_value();
  if (tail.id3v1) readId3v1Texts(*tail.id3v1, InfoRecord);
  if (tail.lyrics3Start) state.Lyrics3Start = *tail.lyrics3Start + 1;
  if (tail.lyrics3FooterFound) state.Lyrics3Found = true;
  state.HasLyrics3 = tail.lyrics3Read;
  if (tail.lyrics3Read) {
    InfoRecord.Lyrics =
        trimBlanks(forms::fromAnsi({tail.lyrics.constData(), static_cast<std::size_t>(tail.lyrics.size())}));
  }

  ReadMpegHeader(file, tail.audioEnd, InfoRecord, state.LengthSeconds);
}

QString readFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read %1: %2").arg(path, reason);
}

}  // namespace

Mmp3State& Mmp3() {
  static Mmp3State state;
  return state;
}

Mp3Info GetMp3Info(const QString& path) {
  Mmp3State& state = Mmp3();
  state.Mp3FileName = path;
  Mp3Info InfoRecord;
  ReadMp3Tags(path, InfoRecord, state);  // every text it sets is already trimmed
  return InfoRecord;
}

QString WriteMp3Tags(const QString& path, const Id3v1Tag& tag, const QString& lyrics) {
  const std::string lyricBytes = forms::toAnsi(lyrics);
  if (static_cast<qsizetype>(lyricBytes.size()) > kMaxLyrics3Length) {
    return QStringLiteral("The lyrics are too long to be written into %1: %2 characters, at most %3 fit.")
        .arg(path)
        .arg(lyricBytes.size())
        .arg(kMaxLyrics3Length);
  }

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return readFailure(path, file.errorString());
  // The old block and tag are found in the file itself: the module state may describe
  // another file by now.
  const qint64 audioEnd = scanMp3Tail(file).audioEnd;
  if (!file.seek(0)) return readFailure(path, file.errorString());
  QByteArray contents = file.read(audioEnd);
  if (contents.size() != audioEnd) return readFailure(path, file.errorString());
  file.close();

  if (!lyricBytes.empty()) contents += buildLyrics3Block(QByteArrayView(lyricBytes));
  contents += id3v1Bytes(tag);
  return forms::writeFileAtomically(path, contents);
}

bool TruncateFile(const QString& path, qint64 length) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
  return file.size() <= length || file.resize(length);
}

}  // namespace tags
