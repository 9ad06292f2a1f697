#include "tags/lyric_tags.h"

#include "tags/blank_trim.h"

#include <cmath>
#include <tuple>

namespace tags {
namespace {

// The number a field starts with (its leading digits and decimals), to the nearest whole number.
double leadingNumber(const QString& field) {
  const QString trimmed = field.trimmed();
  qsizetype length = 0;
  while (length < trimmed.size() && (trimmed[length].isDigit() || trimmed[length] == u'.')) ++length;
  return std::round(trimmed.left(length).toDouble());
}

bool later(const TagTime& a, const TagTime& b) {
  return std::tie(a.hours, a.minutes, a.seconds) > std::tie(b.hours, b.minutes, b.seconds);
}

}  // namespace

QStringList timeRows(const QString& text) {
  QStringList rows;
  if (trimBlanks(text).isEmpty() || !text.contains(u'[')) return rows;
  // The text after the last line break is a line too: a box or a file need not end with a break.
  for (const QString& untrimmed : text.split(u'\r')) {
    const QString piece = trimBlanks(untrimmed);
    const QString words = piece.mid(piece.lastIndexOf(u']') + 1);
    qsizetype from = 0;
    for (int kept = 0; kept < kLineTagsMax;) {
      const qsizetype open = piece.indexOf(u'[', from);
      if (open < 0) break;
      const qsizetype close = piece.indexOf(u']', open);
      if (close < 0) break;
      const QString content = piece.mid(open + 1, close - open - 1);
      if (content.size() <= kTagContentMax) {
        rows << content + QStringLiteral("    ") + words;
        ++kept;
      }
      from = close + 1;
    }
  }
  return rows;
}

QString rowKey(const QString& row) { return row.left(kRowKeyLength).trimmed(); }

TagTime tagTimeOf(const QString& clock) {
  const QStringList fields = clock.split(u':');
  TagTime time;
  if (fields.size() >= 3) {
    time.hours = leadingNumber(fields[0]);
    time.minutes = leadingNumber(fields[1]);
    time.seconds = leadingNumber(fields[2]);
  } else if (fields.size() == 2) {
    time.minutes = leadingNumber(fields[0]);
    time.seconds = leadingNumber(fields[1]);
  }
  return time;
}

std::optional<int> tagInsertionPoint(const QString& text, int lineStart, int lineEnd, const TagTime& time) {
  int at = lineStart;
  std::optional<TagTime> previous;
  while (true) {
    const qsizetype open = text.indexOf(u'[', at);
    if (open < 0 || open >= lineEnd) return at;
    const qsizetype close = text.indexOf(u']', at);
    if (close < 0 || close < open) return std::nullopt;
    const QString content = text.mid(open + 1, close - open - 1);
    TagTime existing;
    if (content.size() <= kTagContentMax) {
      if (!content.contains(u':')) return std::nullopt;
      existing = tagTimeOf(content);
    } else if (previous) {
      existing = *previous;
    } else {
      return std::nullopt;
    }
    if (!later(time, existing)) return at;
    previous = existing;
    at = static_cast<int>(close) + 1;
  }
}

}  // namespace tags
