#pragma once
// What the player finds in folders: the audio files of a play list, the albums of a music folder
// and the cover picture of an album. Names match their patterns whatever their case, and lists
// are in name order without regard to case, as the play list shows them.

#include <QString>
#include <QStringList>

namespace player {

// The play list of a folder: its MP3, WAV and WMA files.
QStringList playListFiles(const QString& folder);

// The albums of a music folder, as absolute paths: the folder itself when it holds audio files,
// then each direct subfolder that does.
QStringList albumFolders(const QString& folder);

// The cover of an album folder: the first JPG or BMP file whose name, trimmed of blanks and in
// lower case, holds "caratula", "portada", "front" or "frt". List order decides between several,
// not the word matched. Empty when there is none.
QString coverFile(const QString& folder);

}  // namespace player
