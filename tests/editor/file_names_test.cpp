// The editor's tests and texts on file names.

#include "editor/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

struct MidiNameCase {
  const char* name;
  bool midi;
};

class MidiName : public testing::TestWithParam<MidiNameCase> {};

TEST_P(MidiName, TakesMidKarAndMidiInAnyCase) {
  EXPECT_EQ(partivo::IsMidiName(QString::fromUtf8(GetParam().name)), GetParam().midi);
}

INSTANTIATE_TEST_SUITE_P(Table, MidiName,
                         testing::Values(MidiNameCase{"SONG.MID", true}, MidiNameCase{"song.Kar", true},
                                         MidiNameCase{"song.midi", true}, MidiNameCase{"song.MIDI", true},
                                         MidiNameCase{"pyramid", true}, MidiNameCase{"song.wav", false},
                                         MidiNameCase{"song.mid.txt", false}, MidiNameCase{"", false}));

TEST(FileNames, GetFileNameTakesTheTextAfterTheLastSlash) {
  EXPECT_EQ(partivo::GetFileName(QStringLiteral("/songs/pop/a b.mid")), QStringLiteral("a b.mid"));
  EXPECT_EQ(partivo::GetFileName(QStringLiteral("a.mid")), QStringLiteral("a.mid"));
  EXPECT_EQ(partivo::GetFileName(QStringLiteral("/songs/")), QString());
}

TEST(FileNames, RppEndsAPathWithOneSlash) {
  EXPECT_EQ(partivo::RPP(QStringLiteral("/songs")), QStringLiteral("/songs/"));
  EXPECT_EQ(partivo::RPP(QStringLiteral("/songs/")), QStringLiteral("/songs/"));
}

TEST(FileNames, FileExistsFindsFilesOnly) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("a.mid")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(partivo::FileExists(file.fileName()));
  EXPECT_FALSE(partivo::FileExists(folder.path()));
  EXPECT_FALSE(partivo::FileExists(folder.filePath(QStringLiteral("b.mid"))));
}

TEST(FileNames, MinutesSecondsTextPadsTheSeconds) {
  EXPECT_EQ(partivo::minutesSecondsText(0), QStringLiteral("0:00"));
  EXPECT_EQ(partivo::minutesSecondsText(60), QStringLiteral("1:00"));
  EXPECT_EQ(partivo::minutesSecondsText(187), QStringLiteral("3:07"));
  EXPECT_EQ(partivo::minutesSecondsText(6001), QStringLiteral("100:01"));
}

struct FormatCase {
  std::string_view header;
  std::optional<std::uint8_t> format;
};

class FormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, JoinsTheHexDigitsOfTheFormatBytes) {
  EXPECT_EQ(partivo::formatNumberOf(GetParam().header), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNumber,
                         testing::Values(FormatCase{"MThd\0\0\0\x06\0\0"sv, 0}, FormatCase{"MThd\0\0\0\x06\0\x01"sv, 1},
                                         FormatCase{"MThd\0\0\0\x06\0\x02"sv, 2},
                                         FormatCase{"MThd\0\0\0\x06\x01\x00"sv, 0x10},
                                         FormatCase{"MThd\0\0\0\x06\xff\xff"sv, std::nullopt},
                                         FormatCase{"MThd\0\0\0"sv, std::nullopt}));

}  // namespace
