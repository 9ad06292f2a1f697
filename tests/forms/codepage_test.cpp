#include "platform/forms/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Codepage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = forms::fromAnsi(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(forms::toAnsi(text), all);
}

struct Mapping {
  unsigned char byte;
  char16_t character;
};

class CodepageMapping : public testing::TestWithParam<Mapping> {};

TEST_P(CodepageMapping, ByteAndCharacterCorrespond) {
  const auto [byte, character] = GetParam();
  const std::string bytes(1, static_cast<char>(byte));
  EXPECT_EQ(forms::fromAnsi(bytes), QString(QChar(character)));
  EXPECT_EQ(forms::toAnsi(QString(QChar(character))), bytes);
}

INSTANTIATE_TEST_SUITE_P(Windows1252, CodepageMapping,
                         testing::Values(Mapping{'A', u'A'}, Mapping{0x80, u'\u20AC'}, Mapping{0x92, u'\u2019'},
                                         Mapping{0x9F, u'\u0178'}, Mapping{0xE8, u'\u00E8'},
                                         Mapping{0xFF, u'\u00FF'}, Mapping{0x81, u'\u0081'}));

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(forms::toAnsi(QStringLiteral("a\u4E2Db")), "a?b");
  EXPECT_FALSE(forms::isAnsiRepresentable(QStringLiteral("\u4E2D")));
  EXPECT_TRUE(forms::isAnsiRepresentable(QStringLiteral("perch\u00E9 \u20AC")));
}

}  // namespace
