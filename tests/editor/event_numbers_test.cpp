// The event editor's numbers: what a box's text writes, and what a value shows.

#include "editor/event_numbers.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using partivo::FieldWidth;
using partivo::NumberBase;

struct ParseCase {
  const char* text;
  NumberBase base;
  FieldWidth width;
  std::optional<std::int32_t> value;  // none: does not fit the field
};

class ParsedNumberTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedNumberTable, ReadsTheBoxAsTheFormsRuntimeDid) {
  const ParseCase& row = GetParam();
  EXPECT_EQ(partivo::parseNumber(QString::fromUtf8(row.text), row.base, row.width), row.value) << row.text;
}

constexpr auto kHex = NumberBase::Hexadecimal;
constexpr auto kDec = NumberBase::Decimal;
constexpr auto k16 = FieldWidth::Bits16;
constexpr auto k32 = FieldWidth::Bits32;

INSTANTIATE_TEST_SUITE_P(
    Table, ParsedNumberTable,
    testing::Values(ParseCase{"FF", kHex, k16, 255}, ParseCase{"ff", kHex, k16, 255},
                    ParseCase{"FFFF", kHex, k16, -1}, ParseCase{"8000", kHex, k16, -32768},
                    ParseCase{"7FFF", kHex, k16, 32767}, ParseCase{" 1 E0 ", kHex, k16, 0x1E0},
                    ParseCase{"3CZZ", kHex, k16, 0x3C}, ParseCase{"", kHex, k16, 0},
                    ParseCase{"10000", kHex, k16, std::nullopt}, ParseCase{"8000", kHex, k32, 32768},
                    ParseCase{"FFFFFFFF", kHex, k32, -1}, ParseCase{"123456789", kHex, k32, std::nullopt},
                    ParseCase{"&H10", kDec, k16, 16}, ParseCase{"&hFFFF", kDec, k16, -1},
                    ParseCase{"&O17", kDec, k16, 15}, ParseCase{"2.5", kDec, k16, 2},
                    ParseCase{"3.5", kDec, k16, 4}, ParseCase{"-2.5", kDec, k16, -2},
                    ParseCase{"FF", kDec, k16, 0}, ParseCase{"1e3", kDec, k16, 1000},
                    ParseCase{"12abc", kDec, k16, 12}, ParseCase{"4 8\t0\n", kDec, k16, 480},
                    ParseCase{"32767", kDec, k16, 32767}, ParseCase{"32768", kDec, k16, std::nullopt},
                    ParseCase{"-32768", kDec, k16, -32768}, ParseCase{"40000", kDec, k32, 40000},
                    ParseCase{"1e400", kDec, k32, std::nullopt}, ParseCase{"-", kDec, k16, 0},
                    // Far outside every field: refused before any rounding.
                    ParseCase{"2.5e31", kDec, k16, std::nullopt}, ParseCase{"-1e20", kDec, k32, std::nullopt},
                    ParseCase{"1e19", kDec, k32, std::nullopt}, ParseCase{"-1e19", kDec, k16, std::nullopt},
                    // At the edges a fraction decides.
                    ParseCase{"32767.5", kDec, k16, std::nullopt}, ParseCase{"-32768.5", kDec, k16, -32768},
                    ParseCase{"2147483647.5", kDec, k32, std::nullopt},
                    ParseCase{"-2147483648.4", kDec, k32, std::numeric_limits<std::int32_t>::min()}));

struct FormatCase {
  std::int32_t value;
  NumberBase base;
  const char* text;
  bool beep;
};

class ShownNumberTable : public testing::TestWithParam<FormatCase> {};

TEST_P(ShownNumberTable, ShowsTheValue) {
  const partivo::ShownNumber shown = partivo::formatNumber(GetParam().value, GetParam().base);
  EXPECT_EQ(shown.text, QString::fromUtf8(GetParam().text));
  EXPECT_EQ(shown.beep, GetParam().beep);
}

INSTANTIATE_TEST_SUITE_P(Table, ShownNumberTable,
                         testing::Values(FormatCase{480, kHex, "1E0", true}, FormatCase{0x90, kHex, "90", false},
                                         FormatCase{256, kHex, "100", false}, FormatCase{257, kHex, "101", true},
                                         FormatCase{-1, kHex, "FFFFFFFF", false}, FormatCase{0, kHex, "0", false},
                                         FormatCase{480, kDec, "480", false}, FormatCase{-1, kDec, "-1", false},
                                         FormatCase{100000, kDec, "100000", false}));

}  // namespace
