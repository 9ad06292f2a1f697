#pragma once
// The LRC line the converter writes, live or in one pass over the song:
//   "[" minutes (at least two digits) ":" seconds (two digits) "]" text CR LF
// The time is whole seconds moved earlier so that the line shows up before it is sung.

#include <QString>
#include <QStringList>

namespace sondrel {

// The tag of a line that starts at wholeSeconds: below 3 s unchanged; otherwise 1 s earlier,
// or 3 s earlier when it starts 0 to 2 s past a full minute from the second minute on.
QString lrcTimeTag(int wholeSeconds);

// True when text begins with a line-break character of karaoke text: "/", "<" or "\".
bool beginsWithLineBreak(const QString& text);

// text without the line-break character it begins with, if any.
QString withoutLineBreak(const QString& text);

// One whole line: the tag, the text without its line-break character, CR LF.
QString lrcLine(const QString& tag, const QString& text);

// Many songs break their lines inside the lyric events, with CR, LF or CR LF, instead of starting
// the next line with "/". Each such break becomes the "/" in front of the text after it, so that
// text starts an LRC line with a time tag of its own, and a break at the end of an event starts
// the next event's line. Breaks in a row, or a break followed by a line-break character, are one
// break: no line is left empty. One per pass over a song's events, in their order.
class LineBreakMarks {
 public:
  // The texts an event's text stands for, in order, holding no CR or LF; empty ones left out.
  QStringList split(const QString& eventText);

 private:
  bool breakPending_ = false;
};

}  // namespace sondrel
