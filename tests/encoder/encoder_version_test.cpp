#include "encoder/c_lame_encoder.h"

#include "tests/encoder/fake_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace encoder_test {
namespace {

using encoder::cLameEncoder;
using encoder::cLameEncoderVersion;

void setDate(BE_VERSION& record, int day, int month, int year) {
  record.byDay = static_cast<std::uint8_t>(day);
  record.byMonth = static_cast<std::uint8_t>(month);
  record.wYear = static_cast<std::uint16_t>(year);
}

TEST(EncoderVersionTest, OffersTheRecordOfTheLibrary) {
  FakeLibrary library;
  library.version = {2, 31, 3, 99, 0, 0, 0, {}, 1, 2, 1, {}};
  setDate(library.version, 15, 6, 2003);
  std::strcpy(library.version.zHomepage, "http://www.mp3dev.org/");

  const cLameEncoderVersion version;

  EXPECT_EQ(version.DllMajorVersion(), 2);
  EXPECT_EQ(version.DllMinorVersion(), 31);
  EXPECT_EQ(version.MajorVersion(), 3);
  EXPECT_EQ(version.MinorVersion(), 99);
  EXPECT_EQ(version.ReleaseDate(), QDate(2003, 6, 15));
  EXPECT_EQ(version.HomePage(), QStringLiteral("http://www.mp3dev.org/"));
  EXPECT_EQ(version.AlphaLevel(), 1);
  EXPECT_EQ(version.BetaLevel(), 2);
  EXPECT_EQ(version.MMXEnabled(), 1);
}

TEST(EncoderVersionTest, HomePageEndsAtItsZeroByteOrTheField) {
  FakeLibrary library;
  std::memset(library.version.zHomepage, 'w', sizeof library.version.zHomepage);
  library.version.byAlphaLevel = 'x';  // the byte right after the field
  EXPECT_EQ(cLameEncoderVersion().HomePage(), QString(129, u'w'));

  library.version.zHomepage[0] = '\0';
  EXPECT_EQ(cLameEncoderVersion().HomePage(), QString());

  std::strcpy(library.version.zHomepage, "caf\xE9");
  EXPECT_EQ(cLameEncoderVersion().HomePage(), QStringLiteral("café"));
}

struct DateCase {
  int day, month, year;
  QDate expected;
};

TEST(EncoderVersionTest, ReleaseDateCarriesOverAndFallsBackToTheZeroDate) {
  const QDate zeroDate(1899, 12, 30);
  const DateCase cases[] = {
      {31, 2, 2004, QDate(2004, 3, 2)},  {1, 13, 2004, QDate(2005, 1, 1)}, {0, 0, 2004, QDate(2003, 11, 30)},
      {1, 1, 40000, zeroDate},           {31, 12, 9999, QDate(9999, 12, 31)}, {1, 13, 9999, zeroDate},
      {0, 0, 0, zeroDate},
  };
  FakeLibrary library;
  for (const DateCase& date : cases) {
    setDate(library.version, date.day, date.month, date.year);
    EXPECT_EQ(cLameEncoderVersion().ReleaseDate(), date.expected) << date.day << "." << date.month << "." << date.year;
  }
}

TEST(EncoderVersionTest, EncoderAsksForTheVersionOnceOnFirstUse) {
  FakeLibrary library;
  cLameEncoder encoder;
  EXPECT_EQ(library.versionCalls, 0);
  const cLameEncoderVersion* first = &encoder.Version();
  EXPECT_EQ(&encoder.Version(), first);
  EXPECT_EQ(library.versionCalls, 1);
}

TEST(EncoderVersionTest, RealLibraryReportsLame3) {
  const cLameEncoderVersion version;
  EXPECT_EQ(version.MajorVersion(), 3);
  EXPECT_GE(version.MinorVersion(), 100);
  EXPECT_TRUE(version.HomePage().startsWith(QStringLiteral("http"))) << version.HomePage().toStdString();
  EXPECT_GT(version.ReleaseDate(), QDate(2017, 1, 1));
}

}  // namespace
}  // namespace encoder_test
