#pragma once
// The numbers of the event editor's boxes: read from the text a user typed, in decimal or
// hexadecimal, and written back for the boxes to show.

#include <QString>
#include <cstdint>
#include <optional>

namespace partivo {

enum class NumberBase { Decimal, Hexadecimal };

// How wide the field is that a box writes: the time is 32 bits, the other fields 16.
enum class FieldWidth { Bits16, Bits32 };

// The value of a box's text. Blanks, tabs and line feeds are ignored; reading stops at the first
// character that cannot continue the number, and a text that starts with none reads as 0.
// Hexadecimal: digits of either case, taken as a two's complement of the field's width when they
// fit in it ("FFFF" is -1 in a 16-bit field, "8000" 32768 in the time). Decimal: a sign, a
// fraction and an exponent, or "&H" hexadecimal or "&O" octal digits; a fraction rounds to the
// even neighbour. None when the value does not fit the field's width.
std::optional<std::int32_t> parseNumber(const QString& text, NumberBase base, FieldWidth width);

struct ShownNumber {
  QString text;
  bool beep = false;  // a hexadecimal value above 256 is shown with the system beep
};

// Hexadecimal: upper-case digits without prefix or leading zeros, a negative value as its eight
// digits of 32-bit two's complement. Decimal: plain, a minus sign for negative values.
ShownNumber formatNumber(std::int32_t value, NumberBase base);

}  // namespace partivo
