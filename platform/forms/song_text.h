#pragma once
// Words and titles carried by MIDI text and lyric events. Older karaoke files write them in
// Windows-1252, many newer ones in UTF-8, and the file says nothing about which: every place that
// shows or writes song text decodes it here, so one song never reads two ways.

#include <QString>
#include <string>
#include <string_view>

namespace forms {

enum class SongTextEncoding { Windows1252, Utf8 };

struct SongText {
  QString text;
  SongTextEncoding encoding = SongTextEncoding::Windows1252;
};

// UTF-8 when the bytes are valid UTF-8 holding at least one non-ASCII character; otherwise
// Windows-1252 (pure ASCII reads the same either way and is reported as Windows-1252).
SongText decodeSongText(std::string_view bytes);

// The text alone, for callers that only show or export it.
QString songText(std::string_view bytes);

// Bytes of text in the encoding it was read in, so an edited event keeps its file's encoding.
// Windows-1252 writes '?' for a character the code page lacks.
std::string encodeSongText(const QString& text, SongTextEncoding encoding);

}  // namespace forms
