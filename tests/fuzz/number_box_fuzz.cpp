// libFuzzer target for the event editor's number boxes: any text reads without undefined
// behaviour to a value that fits its field or to none, and the text shown for a value reads back
// as that value. The first byte chooses the base and the field's width, the rest is the text.

#include "editor/event_numbers.h"
#include "tests/fuzz/fuzz_check.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto base = (data[0] & 1) != 0 ? partivo::NumberBase::Hexadecimal : partivo::NumberBase::Decimal;
  const auto width = (data[0] & 2) != 0 ? partivo::FieldWidth::Bits32 : partivo::FieldWidth::Bits16;
  const std::string_view text = fuzz::bytesOf(data + 1, size - 1);
  const std::optional<std::int32_t> value =
      partivo::parseNumber(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), base, width);
  if (!value) return 0;
  fuzz::require(width == partivo::FieldWidth::Bits32 || (*value >= std::numeric_limits<std::int16_t>::min() &&
                                                          *value <= std::numeric_limits<std::int16_t>::max()),
                "a 16-bit field's value fits 16 bits");
  fuzz::require(partivo::parseNumber(partivo::formatNumber(*value, base).text, base, width) == value,
                "the text shown for a value reads back as that value");
  return 0;
}
