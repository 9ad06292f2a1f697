/*
 * Converts between single-byte text and QString through one table for 0x80 to 0x9F, with the other
 * bytes mapping to themselves. Table entries are distinct, so any byte string survives fromAnsi
 * followed by toAnsi. The reverse can lose characters, which isAnsiRepresentable tells beforehand.
 */
#include "platform/forms/codepage.h"

#include <array>

namespace forms {
namespace {

// Characters of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t charOfByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte};
}

// The byte of a character, or -1 when the code page has none.
int byteOfChar(char16_t ch) {
  // U+0080 to U+009F must go through the table: U+0081 is found there, but U+0080 is not, since
  // byte 0x80 means U+20AC.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == ch) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

QString fromAnsi(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char byte : bytes) text.append(QChar(charOfByte(static_cast<unsigned char>(byte))));
  return text;
}

std::string toAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    const int byte = byteOfChar(ch.unicode());
    // Works per UTF-16 unit, so a character outside the BMP becomes two question marks.
    bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return bytes;
}

bool isAnsiRepresentable(const QString& text) {
  for (QChar ch : text) {
    if (byteOfChar(ch.unicode()) < 0) return false;
  }
  return true;
}

}  // namespace forms
