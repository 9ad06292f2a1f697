#pragma once
// LRC lyrics from a song's lyric (or text) marks in one pass: the marks are assembled into lines
// at the line-break characters of karaoke text ("/", "\", "<") and at the line breaks inside
// them, each line timed by its second mark and written in upper case as one LrcLine.

#include <QString>

#include <cstdint>
#include <vector>

namespace sondrel {

struct LyricMark {
  QString text;               // the mark's text, decoded as song text
  std::int32_t seconds = 0;   // its time in the song, whole seconds (fraction dropped)
};

// The LrcLine of a line that starts at LrcLineSeconds; empty when LrcLineText is empty.
QString Lrc_format(std::int32_t LrcLineSeconds, const QString& LrcLineText);

// Upper case by the full Unicode case mapping ("ß" gives "SS"), for a file in Windows-1252: a
// character the code page holds keeps its own form where its capital is not in it ("µ").
QString ansiUpperCase(const QString& text);

// The whole LRC text of the marks, in order.
QString lrcFromMarks(const std::vector<LyricMark>& marks);

}  // namespace sondrel
