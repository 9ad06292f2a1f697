#include "tags/convert_time.h"

namespace tags {
namespace {

QString twoDigits(std::int32_t value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); }

}  // namespace

QString Convert_Time(std::int32_t seconds) {
  const std::int32_t hours = seconds / 3600;
  const QString clock = twoDigits((seconds / 60) % 60) + u':' + twoDigits(seconds % 60);
  return hours > 0 ? twoDigits(hours) + u':' + clock : clock;
}

}  // namespace tags
