#pragma once
// LRC lyrics from a song's lyric (or text) marks in one pass: the marks are assembled into lines
// at the line-break characters of karaoke text ("/", "\", "<"), each line timed by its second
// mark and written in upper case as one LrcLine.

#include <QString>

#include <cstdint>
#include <vector>

namespace sondrel {

struct LyricMark {
  QString text;               // the mark's text, one character per byte of the song
  std::int32_t seconds = 0;   // its time in the song, whole seconds (fraction dropped)
};

// The LrcLine of a line that starts at LrcLineSeconds; empty when LrcLineText is empty.
QString Lrc_format(std::int32_t LrcLineSeconds, const QString& LrcLineText);

// Upper case, character for character, where the capital is a Windows-1252 character too.
QString ansiUpperCase(const QString& text);

// The whole LRC text of the marks, in order.
QString lrcFromMarks(const std::vector<LyricMark>& marks);

}  // namespace sondrel
