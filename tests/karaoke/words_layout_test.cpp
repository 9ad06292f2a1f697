// Which lines the window shows, how much of the current line is sung, and where and in which
// font each line goes.

#include "karaoke/words_layout.h"

#include <gtest/gtest.h>

namespace karaoke_testing {
namespace {

using karaoke::kEndMarker;

const std::vector<std::string> kSevenLines = {"L0", "L1", "L2", "L3", "L4", "L5", "L6"};

struct LineChoiceCase {
  const char* what;
  std::int16_t last;
  std::int16_t current;
  std::array<std::string, 4> shown;
  int currentSlot;
};

class LineChoice : public testing::TestWithParam<LineChoiceCase> {};

TEST_P(LineChoice, ShowsThePairBeingSungAndTheNextPair) {
  const LineChoiceCase& c = GetParam();
  const auto shown = karaoke::chooseLines(kSevenLines, c.last, c.current);
  ASSERT_TRUE(shown) << c.what;
  EXPECT_EQ(shown->text, c.shown) << c.what;
  EXPECT_EQ(shown->currentSlot, c.currentSlot) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineChoice,
    testing::Values(LineChoiceCase{"first line", 6, 0, {"L0", "L1", "L2", "L3"}, 0},
                    LineChoiceCase{"second line closes the first pair", 6, 1, {"L0", "L1", "L2", "L3"}, 1},
                    LineChoiceCase{"even, two before the last", 6, 4, {"L4", "L5", "L6", kEndMarker}, 0},
                    LineChoiceCase{"odd, one before the last", 6, 5, {"L4", "L5", "L6", kEndMarker}, 1},
                    LineChoiceCase{"even, one before the last", 5, 4, {"L4", "L5", kEndMarker, ""}, 0},
                    LineChoiceCase{"even, the last", 6, 6, {"L6", kEndMarker, "", ""}, 0},
                    LineChoiceCase{"odd, the last", 5, 5, {"L4", "L5", kEndMarker, ""}, 1}));

TEST(LineChoiceFailures, ALineTheSongLacksEndsTheChoice) {
  EXPECT_FALSE(karaoke::chooseLines(kSevenLines, 10, 6)) << "line 7 is within the last index but missing";
  EXPECT_FALSE(karaoke::chooseLines(kSevenLines, 6, 7)) << "the current line is beyond the song";
  EXPECT_FALSE(karaoke::chooseLines(kSevenLines, 6, -1));
  EXPECT_FALSE(karaoke::chooseLines({}, 0, 0));
  EXPECT_FALSE(karaoke::chooseLines(kSevenLines, 32767, 32766)) << "indexes beyond 16 bits";
}

struct PrefixCase {
  const char* line;
  const char* word;
  int start;
  std::optional<const char*> sung;
};

class SungPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(SungPrefix, EndsWithTheFirstOccurrenceOfTheWordFromTheStart) {
  const PrefixCase& c = GetParam();
  const auto sung = karaoke::sungPrefix(QString::fromUtf8(c.line), QString::fromUtf8(c.word), c.start);
  ASSERT_EQ(sung.has_value(), c.sung.has_value()) << c.line << " / " << c.word;
  if (sung) {
    EXPECT_EQ(*sung, QString::fromUtf8(*c.sung));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SungPrefix,
    testing::Values(PrefixCase{"Twinkle, twinkle little star", "Twin", 1, "Twin"},
                    PrefixCase{"Twinkle, twinkle little star", "twinkle", 1, "Twinkle, twinkle"},
                    PrefixCase{"Twinkle, twinkle little star", "little", 18, "Twinkle, twinkle little"},
                    // Found only before the start: taken as absent.
                    PrefixCase{"Twinkle, twinkle little star", "twinkle", 11, "Twinkl"},
                    PrefixCase{"Twinkle, twinkle little star", "moon", 1, "Twi"},
                    PrefixCase{"Twinkle, twinkle little star", "star", 99, "Twi"},
                    // Positions count characters, not bytes of the file.
                    PrefixCase{"Flüsternd schlanke Wipfel rauschen", "schlanke", 1, "Flüsternd schlanke"},
                    PrefixCase{"", "star", 1, ""},
                    PrefixCase{"", "star", -5, ""},
                    PrefixCase{"Twinkle", "star", -5, std::nullopt},
                    // An empty word that is not found leaves a prefix of length -1.
                    PrefixCase{"Twinkle", "", 9, std::nullopt}));

struct TopsCase {
  std::int32_t mode;
  bool fullScreen;
  int clientHeight;
  karaoke::LineTops tops;
};

class Tops : public testing::TestWithParam<TopsCase> {};

TEST_P(Tops, PlaceTheFourLines) {
  const TopsCase& c = GetParam();
  const auto tops = karaoke::lineTops(c.mode, c.fullScreen, c.clientHeight);
  ASSERT_TRUE(tops);
  EXPECT_EQ(*tops, c.tops);
}

INSTANTIATE_TEST_SUITE_P(Table, Tops,
                         testing::Values(TopsCase{0, false, 0, {20, 50, 100, 130}},
                                         TopsCase{1, false, 0, {40, 70, 130, 160}},
                                         TopsCase{2, false, 0, {60, 110, 200, 250}},
                                         TopsCase{3, false, 0, {60, 120, 240, 300}},
                                         TopsCase{4, false, 0, {80, 160, 320, 400}},
                                         TopsCase{8, false, 0, {30, 60, 390, 420}},
                                         TopsCase{9, false, 0, {10, 80, 520, 601}},
                                         // 1024 x 768: eighths of 96, half an eighth 48.
                                         TopsCase{2, true, 768, {144, 240, 432, 528}},
                                         // 800 x 600: eighths of 75, half an eighth 37.5 goes to 38.
                                         TopsCase{9, true, 600, {113, 188, 338, 413}}));

TEST(TopsFailures, AnUnknownModeHasNoTops) { EXPECT_FALSE(karaoke::lineTops(5, false, 600)); }

struct FontCase {
  std::int32_t mode;
  bool fullScreen;
  std::array<std::int32_t, 4> heights;
};

class Fonts : public testing::TestWithParam<FontCase> {};

TEST_P(Fonts, FollowTheModeAndTheLine) {
  const FontCase& c = GetParam();
  for (int slot = 0; slot < 4; ++slot) {
    const auto font = karaoke::lineFont(c.mode, c.fullScreen, slot);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Height, c.heights[static_cast<std::size_t>(slot)]) << "mode " << c.mode << " line " << slot;
    EXPECT_EQ(font->Width * 2, font->Height);
    EXPECT_EQ(font->Weight, 700);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Fonts,
                         testing::Values(FontCase{0, false, {32, 32, 32, 32}}, FontCase{1, false, {32, 32, 32, 32}},
                                         FontCase{8, false, {32, 32, 32, 32}}, FontCase{2, false, {40, 40, 40, 40}},
                                         FontCase{3, false, {64, 64, 64, 64}},
                                         // The last line of mode 4 is a size smaller.
                                         FontCase{4, false, {80, 80, 80, 64}}, FontCase{9, false, {80, 80, 80, 80}},
                                         FontCase{4, true, {100, 100, 100, 100}}));

TEST(FontFaces, ArialForTheLargeSizesTahomaForTheSmallOnes) {
  EXPECT_EQ(karaoke::FontFullScreen().FaceName, QStringLiteral("Arial"));
  EXPECT_EQ(karaoke::FontLarge().FaceName, QStringLiteral("Arial"));
  EXPECT_EQ(karaoke::FontMedium().FaceName, QStringLiteral("Tahoma"));
  EXPECT_EQ(karaoke::FontSmall().FaceName, QStringLiteral("Tahoma"));
}

}  // namespace
}  // namespace karaoke_testing
