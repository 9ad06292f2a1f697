#pragma once
// clsMP3Info: song data of one file from its ID3v1 tag (genre as a name, texts up to their first
// zero byte with their blank padding kept), or, for an MP3 file without a tag, guessed from its
// path.

#include "tags/file_name_parser.h"

#include <QString>

namespace tags {

class clsMP3Info {
 public:
  QString Filename() const { return filename_; }
  // Stores the name and fills the song data from the file. A name that is not an existing file
  // with an MP3 extension (".mp3", ".mp2", ".mp1" anywhere in it) leaves every text but the
  // genre empty. False when the file exists but cannot be read; the texts but the genre are
  // then empty too.
  bool Filename(const QString& sPassFilename);

  // The texts trimmed of blanks.
  QString title() const;
  QString Artist() const;
  QString Genre() const;
  QString Album() const;
  QString Year() const;
  QString Comment() const;

 private:
  static bool IsMp3File(const QString& name);
  void clearTexts();

  QString filename_;
  SongTexts texts_;
};

}  // namespace tags
