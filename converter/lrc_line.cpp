#include "converter/lrc_line.h"

#include <QRegularExpression>

namespace sondrel {
namespace {

constexpr int kSecondsPerMinute = 60;
// Lines this close after a full minute move back 3 s, into the minute before.
constexpr int kMinuteStartSeconds = 3;

}  // namespace

QString lrcTimeTag(int wholeSeconds) {
  int minutes = wholeSeconds / kSecondsPerMinute;
  int seconds = wholeSeconds - minutes * kSecondsPerMinute;
  if (seconds >= kMinuteStartSeconds) {
    seconds -= 1;
  } else if (minutes > 0) {
    seconds += kSecondsPerMinute - kMinuteStartSeconds;
    minutes -= 1;
  }
  return QStringLiteral("[%1:%2]").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

bool beginsWithLineBreak(const QString& text) {
  return text.startsWith(u'/') || text.startsWith(u'<') || text.startsWith(u'\\');
}

QString withoutLineBreak(const QString& text) { return beginsWithLineBreak(text) ? text.mid(1) : text; }

QString lrcLine(const QString& tag, const QString& text) {
  return tag + withoutLineBreak(text) + QStringLiteral("\r\n");
}

QStringList LineBreakMarks::split(const QString& eventText) {
  static const QRegularExpression kBreaks(QStringLiteral("[\r\n]+"));
  const QStringList pieces = eventText.split(kBreaks);
  QStringList texts;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) breakPending_ = true;
    if (pieces[i].isEmpty()) continue;
    texts.append(breakPending_ && !beginsWithLineBreak(pieces[i]) ? u'/' + pieces[i] : pieces[i]);
    breakPending_ = false;
  }
  return texts;
}

}  // namespace sondrel
