#pragma once
// Lyrics files as the lyrics box reads and writes them: Windows-1252 text, or UTF-8 where a song
// needs more than that code page has, one lyric line per text line.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tags {

// The box's lines from a lyrics file's bytes: each line that holds more than blanks, as read,
// ended by CR LF.
QString lyricsFileLines(QByteArrayView bytes);

// The box's lines from the lyrics file at path; none when it cannot be read or is empty.
std::optional<QString> readLyricsFile(const QString& path);

// The bytes of a lyrics file holding text.
QByteArray lyricsFileBytes(const QString& text);

}  // namespace tags
