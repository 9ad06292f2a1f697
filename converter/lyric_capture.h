#pragma once
// The live lyric capture: the lines of a song assembled while it plays in "RealTime Karaoke"
// mode, each with the time tag of its start, written out as "SYNCRO.LRC" at Stop.
// Window thread only. The capture has no fixed capacity: every line of a song is kept.

#include <QString>
#include <QStringList>

namespace sondrel::Module1 {

// Completed lines in order, each with the line-break character it began with; CapturedCount of them.
inline QStringList CapturedTexts;
// The time tag of each line; the tag at index CapturedCount belongs to the line in progress, and
// the first line's tag is empty until the file is written (it starts the song).
inline QStringList CapturedTags;
// The line in progress, at index CapturedCount.
inline QStringList PendingTexts;
inline int CapturedCount = 0;

// Empties the capture (a song was opened).
void emptyCapture();

// The texts a lyric event's text stands for, its line breaks turned into line marks (a break at
// its end starts the next event's line).
QStringList lineTexts(const QString& eventText);

// A line mark arrived at positionSeconds: line is complete. Returns the new line's time tag.
QString completeLine(const QString& line, int positionSeconds);

// The line in progress as it stands now.
void setLineInProgress(const QString& line);

// True when nothing has been captured: no completed line and an empty line in progress.
bool captureIsEmpty();

// The LRC text of every completed line and the line in progress.
QString capturedLrc();

}  // namespace sondrel::Module1
