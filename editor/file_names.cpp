#include "editor/file_names.h"

#include <QFileInfo>

namespace partivo {
namespace {

constexpr std::size_t kHeaderBytesRead = 10;

}  // namespace

bool IsMidiName(const QString& name) {
  const QString lower = name.toLower();
  return lower.endsWith(QStringLiteral("mid")) || lower.endsWith(QStringLiteral("kar")) ||
         lower.endsWith(QStringLiteral(".midi"));
}

QString GetFileName(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

QString RPP(const QString& path) { return path.endsWith('/') ? path : path + '/'; }

QString minutesSecondsText(std::int64_t seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<std::uint8_t> formatNumberOf(std::string_view header) {
  if (header.size() < kHeaderBytesRead) return std::nullopt;
  const auto hexDigits = [](char byte) { return QString::number(static_cast<unsigned char>(byte), 16); };
  bool ok = false;
  const unsigned value = (hexDigits(header[8]) + hexDigits(header[9])).toUInt(&ok, 16);
  if (!ok || value > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace partivo
