#pragma once
// The player's lyric rows: one per time tag, in time order, with the times compared as numbers
// so that "[m:ss]" tags and times past one hour keep their places.

#include <QString>
#include <QStringList>

namespace player {

// The rows of a lyrics text (tag, four spaces, the words), ordered by time; a last line without a
// line break counts as a line.
QStringList lyricRows(const QString& lyrics);

// Seconds of a row's tag, or of a clock text "mm:ss" / "hh:mm:ss".
double rowSeconds(const QString& row);
double clockSeconds(const QString& clock);

}  // namespace player
