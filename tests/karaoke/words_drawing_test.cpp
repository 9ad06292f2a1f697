// The four lines as drawn into the window's back buffer: what is sung is in the highlight
// colour and nothing else is, where the redraw takes its word from, the lines decoded from the
// song's bytes, and lines too wide for the window.

#include "karaoke/words_layout.h"
#include "platform/forms/song_text.h"
#include "tests/karaoke/karaoke_fixture.h"
#include "tests/karaoke/song_words.h"
#include "tests/support/test_paths.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>

namespace karaoke_testing {
namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kSkyBlue = qRgb(135, 206, 235);
constexpr int kLeft = 10;
// Mode 2, the size every load ends in: lines at 60, 110, 200 and 250, 40 pixels high.
constexpr std::array<int, 4> kModeTwoTops = {60, 110, 200, 250};
constexpr int kModeTwoHeight = 40;
const QString kFirstLine = QStringLiteral("Twinkle, Twinkle little star;");

std::vector<std::string> twinkleLines() {
  std::vector<std::string> lines = songLines(testing_support::testDataFile(QStringLiteral("twinkle.kar")));
  EXPECT_EQ(QString::fromStdString(lines.at(0)), kFirstLine);
  return lines;
}

QRect lineBand(const QImage& image, int slot) {
  return band(image, kModeTwoTops[static_cast<std::size_t>(slot)], kModeTwoHeight);
}

// Checks that the highlight ends where the sung part of the line ends. The line may have been
// narrowed to fit, which scales every advance alike, so the sung part's share of the line's
// width is the same as in the font's own proportions.
void expectSungPart(const QImage& image, int slot, const QString& line, const QString& sung) {
  const QRect area = lineBand(image, slot);
  const auto lastRed = rightmostPixel(image, kRed, area);
  const auto lastInk = rightmostOther(image, kSkyBlue, area);
  ASSERT_TRUE(lastRed && lastInk) << "nothing of \"" << sung.toStdString() << "\" is in the highlight colour";
  const QFontMetricsF metrics(forms::createFont(karaoke::FontMedium()));
  const double sungEnd = kLeft + (*lastInk - kLeft) * metrics.horizontalAdvance(sung) / metrics.horizontalAdvance(line);
  EXPECT_NEAR(*lastRed, sungEnd, 6.0) << sung.toStdString();
  if (sung != line) {
    EXPECT_GT(*lastInk, *lastRed) << "the rest of the line is unsung";
    EXPECT_GT(countPixels(image, kBlack, area), 0) << "the rest of the line is unsung";
  }
}

class Drawing : public KaraokeTest {
 protected:
  // Draws the lines with the current line sung up to the word, in mode 2.
  const QImage& draw(const std::vector<std::string>& lines, std::int16_t current, const std::string& word,
                     std::int32_t start) {
    fillLines(lines, current);
    window().TypeItX5(word, start, window());
    return window().backBuffer();
  }

  // Redraws from the state as a size change does: with the buttons shown, a click on "480x360".
  void redrawByUser() {
    QTest::keyClick(&window(), Qt::Key_F4);
    QTest::mouseClick(window().cmd480_360, Qt::LeftButton);
  }
};

TEST_F(Drawing, AnOpeningLineIsHighlightedUpToItsSungWordOnly) {
  const QImage& image = draw(twinkleLines(), 0, "Twin", 2);

  expectSungPart(image, 0, kFirstLine, QStringLiteral("Twinkle, Twin"));
  EXPECT_GT(countPixels(image, kBlack, lineBand(image, 1)), 0) << "the line closing the pair waits unsung";
  for (const int slot : {1, 2, 3}) EXPECT_EQ(countPixels(image, kRed, lineBand(image, slot)), 0) << slot;
  for (const int slot : {2, 3}) {
    EXPECT_GT(countPixels(image, kWhite, lineBand(image, slot)), 0) << "the next pair previews in white";
    EXPECT_EQ(countPixels(image, kBlack, lineBand(image, slot)), 0);
  }
}

TEST_F(Drawing, AClosingLineFollowsItsWhollySungPartner) {
  const QImage& image = draw(twinkleLines(), 1, "won", 1);

  EXPECT_GT(countPixels(image, kRed, lineBand(image, 0)), 0);
  EXPECT_EQ(countPixels(image, kBlack, lineBand(image, 0)), 0) << "the first line of the pair is sung";
  expectSungPart(image, 1, QStringLiteral("How I wonder what you are."), QStringLiteral("How I won"));
  for (const int slot : {2, 3}) EXPECT_EQ(countPixels(image, kRed, lineBand(image, slot)), 0);
}

TEST_F(Drawing, NothingIsClearedOrDrawnWhenTheWordStartSaysSo) {
  const QImage before = draw(twinkleLines(), 0, "Twin", 1).copy();
  for (const std::int32_t start : {-1, 40000}) {
    window().TypeItX5("little", start, window());
    EXPECT_EQ(window().backBuffer(), before) << start;
  }
  window().TypeItX5("Twin", 0, window());
  EXPECT_EQ(window().backBuffer(), before) << "a start of 0 searches from the first character";
}

TEST_F(Drawing, NothingIsDrawnWithoutLoadedLines) {
  fillLines(twinkleLines(), 0);
  karaoke::KaraokeWords().LyricsLoaded = 0;
  const QImage& image = window().backBuffer();
  EXPECT_EQ(countPixels(image, kSkyBlue, image.rect()), image.width() * image.height());
  karaoke::KaraokeWords().LyricsLoaded = -1;
  karaoke::KaraokeWords().LyricLines.clear();
  redrawByUser();
  EXPECT_EQ(countPixels(window().backBuffer(), kSkyBlue, image.rect()), image.width() * image.height());
}

struct RedrawCase {
  const char* what;
  std::int32_t redrawFromStart;
  std::int16_t eventWordStart;
  const char* lastWord;
  std::int32_t lastWordStart;
  const char* sung;
  const char* lastWordAfter;
  std::int32_t lastWordStartAfter;
};

class Redraw : public Drawing, public testing::WithParamInterface<RedrawCase> {};

TEST_P(Redraw, TakesItsWordFromTheFirstLineOrFromTheLastRedraw) {
  const RedrawCase& c = GetParam();
  fillLines(twinkleLines(), 0);
  karaoke::KaraokeWordsState& state = karaoke::KaraokeWords();
  state.RedrawFromStart = c.redrawFromStart;
  state.LyricEvents = {karaoke::LyricEvent{c.eventWordStart}};
  state.LastWord = c.lastWord;
  state.LastWordStart = c.lastWordStart;
  redrawByUser();

  expectSungPart(window().backBuffer(), 0, kFirstLine, QString::fromLatin1(c.sung));
  EXPECT_EQ(state.LastWord, c.lastWordAfter) << c.what;
  EXPECT_EQ(state.LastWordStart, c.lastWordStartAfter) << c.what;
  EXPECT_EQ(state.RedrawFromStart, c.redrawFromStart) << "the redraw leaves the choice to the lyric source";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Redraw,
    testing::Values(RedrawCase{"from the start: the whole first line", -1, 1, "", 0, "Twinkle, Twinkle little star;",
                               "Twinkle, Twinkle little star;", 1},
                    RedrawCase{"from the start, searched from the fifth character: absent", -1, 5, "", 0,
                               "Twinkle, Twinkle little star", "Twinkle, Twinkle little star;", 5},
                    RedrawCase{"the last word", 0, 1, "Twinkle", 1, "Twinkle", "Twinkle", 1},
                    RedrawCase{"the last word from its start", 0, 1, "Twinkle", 2, "Twinkle, Twinkle", "Twinkle", 2},
                    RedrawCase{"a start of 0 counts as 1", 0, 1, "kle", 0, "Twinkle", "kle", 0}));

TEST_F(Drawing, TheSongsUtf8WordsDrawAsTheSameWordsInWindows1252) {
  std::vector<std::string> utf8 = songLines(testing_support::testDataFile(QStringLiteral("Schubert_Standchen.mid")));
  ASSERT_GT(utf8.size(), 8U);
  utf8.erase(utf8.begin(), utf8.begin() + 4);
  ASSERT_EQ(forms::songText(utf8[0]), QStringLiteral("Fl\u00FCsternd schlanke Wipfel rauschen"));
  std::vector<std::string> windows1252;
  for (const std::string& line : utf8) {
    windows1252.push_back(forms::encodeSongText(forms::songText(line), forms::SongTextEncoding::Windows1252));
  }
  ASSERT_NE(windows1252[0], utf8[0]);

  const QImage fromUtf8 = draw(utf8, 0, "schlanke", 1).copy();
  expectSungPart(fromUtf8, 0, forms::songText(utf8[0]), QStringLiteral("Fl\u00FCsternd schlanke"));
  EXPECT_EQ(draw(windows1252, 0, "schlanke", 1), fromUtf8);
}

TEST_F(Drawing, AWideLineIsNarrowedToTheWindowAtItsHeight) {
  std::vector<std::string> lines = twinkleLines();
  lines[3] = lines[0] + " " + lines[1];
  const QImage& image = draw(lines, 0, "Twin", 1);
  const karaoke::frmWordsFullScreen& form = window();

  EXPECT_EQ(form.WordsFont.Height, 40);
  EXPECT_LT(form.WordsFont.Width, 20) << "the last line needed a narrower font";
  EXPECT_GT(form.WordsFont.Width, 1);
  const auto lastInk = rightmostOther(image, kSkyBlue, lineBand(image, 3));
  ASSERT_TRUE(lastInk);
  EXPECT_LE(*lastInk, form.ClientWidthPx - 10 + 1);
}

TEST_F(Drawing, ALineTooWideEvenAtTheNarrowestWidthIsClipped) {
  std::vector<std::string> lines = twinkleLines();
  lines[3] = std::string(3000, 'W');
  const QImage& image = draw(lines, 0, "Twin", 1);
  const karaoke::frmWordsFullScreen& form = window();

  EXPECT_EQ(form.WordsFont.Width, 1);
  const auto lastInk = rightmostOther(image, kSkyBlue, lineBand(image, 3));
  ASSERT_TRUE(lastInk);
  EXPECT_GE(*lastInk, form.ClientWidthPx - 12) << "the line runs to the window's edge";
}

}  // namespace
}  // namespace karaoke_testing
