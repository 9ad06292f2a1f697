#pragma once
// The LRC line the converter writes, live or in one pass over the song:
//   "[" minutes (at least two digits) ":" seconds (two digits) "]" text CR LF
// The time is whole seconds moved earlier so that the line shows up before it is sung.

#include <QString>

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

}  // namespace sondrel
