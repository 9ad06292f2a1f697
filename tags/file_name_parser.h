#pragma once
// Guessing title, artist and album of an untagged song from its path ("Artist - 05 - Title.mp3",
// "(Artist) Title - Album.mp3", "My_Song.mp3"), moving the last folder into the name when the
// name alone gives no title, and the next one while there is still none. Paths are split at "/";
// the time taken grows with the length of the path, whatever its number of folders.

#include <QString>

namespace tags {

struct SongTexts {
  QString Title;
  QString Artist;
  QString Album;
  QString Comment;
  QString Year;
  QString Genre;
};

SongTexts ParseFileName(const QString& path);

// A part of a name that reads as a number ("05", " 1.5 ", "-2e3"): blanks, a sign, digits with
// at most one point among or in front of them, an exponent, blanks.
bool isNumericPart(QStringView part);

// How often separator occurs in text.
int CountSeparators(const QString& text, const QString& separator);

// The last folder and the file name joined by " - ": "/Music/Queen/Song.mp3" gives
// "/Music/Queen - Song.mp3".
QString FolderAndName(const QString& path);

}  // namespace tags
