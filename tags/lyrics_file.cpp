#include "tags/lyrics_file.h"

#include "platform/forms/codepage.h"
#include "platform/forms/song_text.h"
#include "tags/blank_trim.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace tags {

QString lyricsFileLines(QByteArrayView bytes) {
  const QString text = forms::songText(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  QString lines;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  for (const QString& line : text.split(lineEnd)) {
    if (!trimBlanks(line).isEmpty()) lines += line + QStringLiteral("\r\n");
  }
  return lines;
}

std::optional<QString> readLyricsFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError || bytes.isEmpty()) return std::nullopt;
  return lyricsFileLines(bytes);
}

// The reader tells the two encodings apart by the bytes alone, so a Windows-1252 text whose bytes
// would read as UTF-8 (such as "Ã©") is written as UTF-8 too.
QByteArray lyricsFileBytes(const QString& text) {
  if (forms::isAnsiRepresentable(text)) {
    const std::string bytes = forms::toAnsi(text);
    if (forms::decodeSongText(bytes).encoding == forms::SongTextEncoding::Windows1252) {
      return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
  }
  return text.toUtf8();
}

}  // namespace tags
