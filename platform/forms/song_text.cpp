#include "platform/forms/song_text.h"

#include "platform/forms/codepage.h"

#include <QStringDecoder>
#include <algorithm>

namespace forms {
namespace {

bool hasNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace

SongText decodeSongText(std::string_view bytes) {
  if (hasNonAscii(bytes)) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) return {std::move(text), SongTextEncoding::Utf8};
  }
  return {fromAnsi(bytes), SongTextEncoding::Windows1252};
}

QString songText(std::string_view bytes) { return decodeSongText(bytes).text; }

std::string encodeSongText(const QString& text, SongTextEncoding encoding) {
  if (encoding == SongTextEncoding::Utf8) return text.toStdString();
  return toAnsi(text);
}

}  // namespace forms
