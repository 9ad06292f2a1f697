#pragma once
// Time tags in lyrics text: "[" time "]" in front of a line's words, several in ascending time on
// one line. The rows that drive the lyrics view, and where "Add" puts a new tag on a line.

#include <QString>
#include <QStringList>

#include <optional>

namespace tags {

// A bracket group counts as a tag when its content has at most this many characters.
inline constexpr int kTagContentMax = 8;
// The key of a row: its first characters, the tag content padded by the spaces behind it.
inline constexpr int kRowKeyLength = 9;

// A line gives rows for its first this many tags. A line is tagged once for each time the song
// sings it, a few times in real lyrics; each row carries the line's words, so without a bound a
// long line of many tags would give rows whose size grows with the square of the line's.
inline constexpr int kLineTagsMax = 100;

// One row per tag of each line, the text after the last line break included, up to kLineTagsMax
// of a line: the tag content, four spaces and the line's words after its last "]".
QStringList timeRows(const QString& text);

// The key of a row: its first kRowKeyLength characters without surrounding spaces.
QString rowKey(const QString& row);

struct TagTime {
  double hours = 0;
  double minutes = 0;
  double seconds = 0;
};

// Where on the line text[lineStart, lineEnd) a tag of time goes: behind the tags with earlier
// times, in front of the first one with an equal or later time. Nothing when a group before that
// place cannot be read as a time (no ":", a "]" before its "[", a "[" never closed, a line that
// opens with a longer group).
std::optional<int> tagInsertionPoint(const QString& text, int lineStart, int lineEnd, const TagTime& time);

// The time of a tag's text "mm:ss" or "hh:mm:ss".
TagTime tagTimeOf(const QString& clock);

}  // namespace tags
