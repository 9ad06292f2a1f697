#include "tags/cls_mp3_info.h"

#include "tags/blank_trim.h"
#include "tags/genre_names.h"
#include "tags/id3v1_tag.h"

#include <QFile>
#include <QFileInfo>

namespace tags {

bool clsMP3Info::Filename(const QString& sPassFilename) {
  filename_ = sPassFilename;
  clearTexts();
  if (!IsMp3File(sPassFilename)) return true;

  QFile file(sPassFilename);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray last;
  if (file.size() >= kId3v1Size) {
    if (!file.seek(file.size() - kId3v1Size)) return false;
    last = file.read(kId3v1Size);
    if (last.size() != kId3v1Size) return false;
  }

  if (const std::optional<Id3v1Tag> tag = parseId3v1(last)) {
    texts_.Title = id3v1Text(tag->Title);
    texts_.Artist = id3v1Text(tag->Artist);
    texts_.Album = id3v1Text(tag->Album);
    texts_.Year = id3v1Text(tag->Year);
    texts_.Comment = id3v1Text(tag->Comment);
    texts_.Genre = genreName(tag->Genre);
  } else {
    texts_ = ParseFileName(sPassFilename);
  }
  return true;
}

QString clsMP3Info::title() const { return trimBlanks(texts_.Title); }
QString clsMP3Info::Artist() const { return trimBlanks(texts_.Artist); }
QString clsMP3Info::Genre() const { return trimBlanks(texts_.Genre); }
QString clsMP3Info::Album() const { return trimBlanks(texts_.Album); }
QString clsMP3Info::Year() const { return trimBlanks(texts_.Year); }
QString clsMP3Info::Comment() const { return trimBlanks(texts_.Comment); }

bool clsMP3Info::IsMp3File(const QString& name) {
  const bool mp3Extension = name.contains(QStringLiteral(".mp3"), Qt::CaseInsensitive) ||
                            name.contains(QStringLiteral(".mp2"), Qt::CaseInsensitive) ||
                            name.contains(QStringLiteral(".mp1"), Qt::CaseInsensitive);
  return mp3Extension && QFileInfo(name).isFile();
}

// The genre keeps its value until a tag or the path gives a new one.
void clsMP3Info::clearTexts() {
  texts_.Title.clear();
  texts_.Artist.clear();
  texts_.Album.clear();
  texts_.Comment.clear();
  texts_.Year.clear();
}

}  // namespace tags
