#include "converter/lyric_capture.h"

#include "converter/lrc_line.h"

namespace sondrel::Module1 {
namespace {

// The entry at index, the list grown with empty entries up to it.
QString& entryAt(QStringList& list, int index) {
  while (list.size() <= index) list.append(QString());
  return list[index];
}

QString entryOrEmpty(const QStringList& list, int index) { return index < list.size() ? list[index] : QString(); }

// The line breaks of the events captured since the song was opened: a break that ends one event
// starts the next one's line.
LineBreakMarks eventBreaks;

}  // namespace

void emptyCapture() {
  CapturedTexts.clear();
  CapturedTags.clear();
  PendingTexts.clear();
  CapturedCount = 0;
  eventBreaks = {};
}

QStringList lineTexts(const QString& eventText) { return eventBreaks.split(eventText); }

QString completeLine(const QString& line, int positionSeconds) {
  entryAt(CapturedTexts, CapturedCount) = line;
  ++CapturedCount;
  const QString tag = lrcTimeTag(positionSeconds);
  entryAt(CapturedTags, CapturedCount) = tag;
  return tag;
}

void setLineInProgress(const QString& line) { entryAt(PendingTexts, CapturedCount) = line; }

bool captureIsEmpty() { return CapturedCount == 0 && entryOrEmpty(PendingTexts, 0).isEmpty(); }

QString capturedLrc() {
  const auto tagOf = [](int index) {
    const QString tag = entryOrEmpty(CapturedTags, index);
    return index == 0 && tag.isEmpty() ? lrcTimeTag(0) : tag;
  };
  QString lrc;
  for (int i = 0; i < CapturedCount; ++i) lrc += lrcLine(tagOf(i), CapturedTexts[i]);
  lrc += lrcLine(tagOf(CapturedCount), entryOrEmpty(PendingTexts, CapturedCount));
  return lrc;
}

}  // namespace sondrel::Module1
