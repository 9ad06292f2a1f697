#include "tags/lyrics_file.h"

#include "platform/forms/codepage.h"
#include "platform/forms/song_text.h"
#include "tags/blank_trim.h"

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

QByteArray lyricsFileBytes(const QString& text) {
  if (forms::isAnsiRepresentable(text)) {
    const std::string bytes = forms::toAnsi(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  return text.toUtf8();
}

}  // namespace tags
