#include "converter/settings_file.h"

#include <gtest/gtest.h>

namespace {

using sondrel::Settings;

const Settings kBefore{QStringLiteral("old"), QStringLiteral("/old.sf2"), 44100, QStringLiteral("/old")};

struct LineCase {
  const char* name;
  QByteArray line;
  Settings expected;
};

class SettingsLine : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, ReadsFieldsUntilTheFirstThatFails) {
  Settings settings = kBefore;
  sondrel::readSettingsLine(GetParam().line, settings);
  EXPECT_EQ(settings.marker, GetParam().expected.marker);
  EXPECT_EQ(settings.mainFontPath, GetParam().expected.mainFontPath);
  EXPECT_EQ(settings.outputSampleRate, GetParam().expected.outputSampleRate);
  EXPECT_EQ(settings.soundFontFolder, GetParam().expected.soundFontFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLine,
    testing::Values(
        LineCase{"Complete", "\"OK\",\"/sf/a.sf2\",48000,\"/sf\"\r\n", {"OK", "/sf/a.sf2", 48000, "/sf"}},
        LineCase{"CommaInsideQuotes", "\"OK\",\"/a,b/c.sf2\",44100,\"/a,b\"\r\n", {"OK", "/a,b/c.sf2", 44100, "/a,b"}},
        LineCase{"EmptyFolder", "\"OK\",\"/a.sf2\",44100,\"\"\r\n", {"OK", "/a.sf2", 44100, ""}},
        LineCase{"RateWithoutRangeCheck", "\"OK\",\"/a.sf2\",22050,\"\"", {"OK", "/a.sf2", 22050, ""}},
        LineCase{"UnquotedFields", "ok , /a.sf2 ,96000, /f\n", {"ok", "/a.sf2", 96000, "/f"}},
        LineCase{"Utf8Path", "\"OK\",\"/m\xC3\xBCsik.sf2\",44100,\"\"", {"OK", "/m\u00FCsik.sf2", 44100, ""}},
        LineCase{"RateNotANumber", "\"OK\",\"/a.sf2\",fast,\"/f\"", {"OK", "/a.sf2", 44100, "/old"}},
        LineCase{"RateNaN", "\"OK\",\"/a.sf2\",nan,\"/f\"", {"OK", "/a.sf2", 44100, "/old"}},
        LineCase{"RateInfinite", "\"OK\",\"/a.sf2\",-inf,\"/f\"", {"OK", "/a.sf2", 44100, "/old"}},
        LineCase{"RateBeyond32Bits", "\"OK\",\"/a.sf2\",2147483647.5,\"/f\"", {"OK", "/a.sf2", 44100, "/old"}},
        LineCase{"OnlyTwoFields", "\"OK\",\"/a.sf2\"\r\n", {"OK", "/a.sf2", 44100, "/old"}},
        LineCase{"Empty", "", kBefore}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST(SettingsFileContent, IsTheExactLine) {
  const auto content = sondrel::settingsFileContent(
      {QStringLiteral("OK"), QStringLiteral("/prog/Chorium.sf2"), 44100, QString()});
  ASSERT_TRUE(content);
  EXPECT_EQ(*content, QByteArray("\"OK\",\"/prog/Chorium.sf2\",44100,\"\"\r\n"));
}

TEST(SettingsFileContent, RoundTripsPathsWithCommas) {
  const Settings written{QStringLiteral("OK"), QStringLiteral("/a, b/x,y.sf2"), 48000, QStringLiteral("/c,d")};
  Settings read = kBefore;
  sondrel::readSettingsLine(*sondrel::settingsFileContent(written), read);
  EXPECT_EQ(read.mainFontPath, written.mainFontPath);
  EXPECT_EQ(read.outputSampleRate, 48000);
  EXPECT_EQ(read.soundFontFolder, written.soundFontFolder);
}

TEST(SettingsFileContent, RefusesValuesTheLineCannotHold) {
  for (const QString& path : {QStringLiteral("/a\"b.sf2"), QStringLiteral("/a\nb.sf2"), QStringLiteral("/a\rb")}) {
    EXPECT_FALSE(sondrel::settingsFileContent({QStringLiteral("OK"), path, 44100, QString()})) << path.toStdString();
    EXPECT_FALSE(sondrel::settingsFileContent({QStringLiteral("OK"), QString(), 44100, path}));
  }
}

}  // namespace
