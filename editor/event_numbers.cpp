#include "editor/event_numbers.h"

#include "platform/forms/rounding.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace partivo {
namespace {

constexpr int kHexBase = 16;
constexpr int kOctalBase = 8;
constexpr std::uint64_t kLargest16 = 0xFFFF;
constexpr std::uint64_t kLargest32 = 0xFFFFFFFF;
constexpr int kBeepAbove = 256;

QString withoutBlanks(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    if (c != u' ' && c != u'\t' && c != u'\n') kept.append(c);
  }
  return kept;
}

int digitOf(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  const QChar upper = c.toUpper();
  if (upper >= u'A' && upper <= u'F') return upper.unicode() - u'A' + 10;
  return kHexBase;  // a digit of no base here
}

// Digits of base from the start of text, read until the first that is not one; none when they
// make more than 32 bits.
std::optional<std::uint64_t> leadingDigits(QStringView text, int base) {
  std::uint64_t value = 0;
  for (const QChar c : text) {
    const int digit = digitOf(c);
    if (digit >= base) break;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > kLargest32) return std::nullopt;
  }
  return value;
}

// Digits that fill a field's width (or the 16 bits of a short number) stand for its two's complement.
std::int32_t twosComplement(std::uint64_t value, FieldWidth width) {
  if (width == FieldWidth::Bits16 && value <= kLargest16) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> fromDigits(QStringView text, int base, FieldWidth width) {
  const std::optional<std::uint64_t> value = leadingDigits(text, base);
  if (!value) return std::nullopt;
  return twosComplement(*value, width);
}

bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSign(QChar c) { return c == u'+' || c == u'-'; }

// The longest start of text that reads as a decimal number: sign, digits, fraction, exponent.
QString decimalPrefix(const QString& text) {
  qsizetype end = 0;
  const auto skip = [&text](qsizetype at, auto accepts) {
    while (at < text.size() && accepts(text[at])) ++at;
    return at;
  };
  if (end < text.size() && isSign(text[end])) ++end;
  end = skip(end, isDecimalDigit);
  if (end < text.size() && text[end] == u'.') end = skip(end + 1, isDecimalDigit);
  QString number = text.left(end);
  // An exponent counts only with digits; "D" is the forms runtime's double-precision exponent.
  if (end < text.size() && QStringLiteral("eEdD").contains(text[end])) {
    qsizetype digits = end + 1;
    if (digits < text.size() && isSign(text[digits])) ++digits;
    const qsizetype exponentEnd = skip(digits, isDecimalDigit);
    if (exponentEnd > digits) number += u'e' + text.mid(end + 1, exponentEnd - end - 1);
  }
  return number;
}

bool fits(double value, FieldWidth width) {
  if (width == FieldWidth::Bits16) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
  }
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

std::optional<std::int32_t> fromDecimal(const QString& text, FieldWidth width) {
  if (text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) return fromDigits(QStringView(text).mid(2), kHexBase, width);
  if (text.startsWith(QStringLiteral("&O"), Qt::CaseInsensitive)) return fromDigits(QStringView(text).mid(2), kOctalBase, width);
  const double value = QLocale::c().toDouble(decimalPrefix(text));  // no number reads as 0
  // Refused before any rounding when no field could hold it ("2.5e31", "-1e20", an overflow).
  if (!(std::fabs(value) <= static_cast<double>(kLargest32))) return std::nullopt;
  const double whole = forms::roundHalfEven(value);
  if (!fits(whole, width)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::optional<std::int32_t> parseNumber(const QString& text, NumberBase base, FieldWidth width) {
  const QString kept = withoutBlanks(text);
  const std::optional<std::int32_t> value =
      base == NumberBase::Hexadecimal ? fromDigits(kept, kHexBase, width) : fromDecimal(kept, width);
  if (!value || !fits(*value, width)) return std::nullopt;
  return value;
}

ShownNumber formatNumber(std::int32_t value, NumberBase base) {
  if (base == NumberBase::Decimal) return {QString::number(value), false};
  return {QString::number(static_cast<std::uint32_t>(value), kHexBase).toUpper(), value > kBeepAbove};
}

}  // namespace partivo
