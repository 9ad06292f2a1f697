// Logical fonts made from the installed faces: the cell height and average width they ask for.

#include "platform/forms/gdi_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

struct FontCase {
  const char* face;
  std::int32_t height;
  std::int32_t width;
  const char* installed;
};

class LogicalFonts : public testing::TestWithParam<FontCase> {};

TEST_P(LogicalFonts, HaveTheCellHeightAndAverageWidthAskedFor) {
  const FontCase& c = GetParam();
  forms::LogFont logical;
  logical.Height = c.height;
  logical.Width = c.width;
  logical.Weight = 700;
  logical.FaceName = QString::fromLatin1(c.face);
  const QFont font = forms::createFont(logical);
  const QFontMetricsF metrics(font);

  EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.installed));
  EXPECT_TRUE(font.bold());
  const int height = QFontMetrics(font).height();
  EXPECT_LE(height, c.height);
  EXPECT_GE(height, c.height - 2) << "the nearest pixel size below the cell height";
  EXPECT_NEAR(metrics.averageCharWidth(), c.width, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Table, LogicalFonts,
                         testing::Values(FontCase{"Arial", 100, 50, "Liberation Sans"},
                                         FontCase{"Arial", 64, 32, "Liberation Sans"},
                                         FontCase{"Tahoma", 32, 16, "DejaVu Sans"},
                                         // A narrowed font keeps its height.
                                         FontCase{"Tahoma", 40, 7, "DejaVu Sans"},
                                         FontCase{"Courier New", 64, 20, "Liberation Mono"}));

TEST(LogicalFontWidth, NarrowerWidthsMakeNarrowerText) {
  forms::LogFont logical;
  logical.Height = 80;
  logical.FaceName = QStringLiteral("Arial");
  double previous = 1e9;
  for (const std::int32_t width : {40, 30, 20, 10, 1}) {
    logical.Width = width;
    const double textWidth = QFontMetricsF(forms::createFont(logical)).horizontalAdvance(QStringLiteral("Ständchen"));
    EXPECT_LT(textWidth, previous) << "width " << width;
    previous = textWidth;
  }
}

TEST(ControlFonts, TakeTheInstalledFaceAtTheDesignPixelSize) {
  const struct {
    const char* face;
    double points;
    const char* installed;
    int pixels;
  } cases[] = {
      {"Verdana", 6.75, "DejaVu Sans", 9},
      {"Tahoma", 14.25, "DejaVu Sans", 19},
      {"Arial", 9.75, "Liberation Sans", 13},
      {"Courier New", 48, "Liberation Mono", 64},
  };
  for (const auto& c : cases) {
    const QFont font = forms::controlFont(QString::fromLatin1(c.face), c.points, true);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.installed)) << c.face;
    EXPECT_EQ(font.pixelSize(), c.pixels) << c.face;
    EXPECT_TRUE(font.bold());
  }
}

}  // namespace
