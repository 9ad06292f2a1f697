#include "player/lyric_rows.h"

#include "tags/lyric_tags.h"

#include <algorithm>

namespace player {

double clockSeconds(const QString& clock) {
  const tags::TagTime time = tags::tagTimeOf(clock.trimmed());
  return time.hours * 3600 + time.minutes * 60 + time.seconds;
}

double rowSeconds(const QString& row) { return clockSeconds(tags::rowKey(row)); }

QStringList lyricRows(const QString& lyrics) {
  QStringList rows = tags::timeRows(lyrics);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const QString& a, const QString& b) { return rowSeconds(a) < rowSeconds(b); });
  return rows;
}

}  // namespace player
