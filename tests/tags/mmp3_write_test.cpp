// Writing the tag and the lyrics block: whatever the file held before, it ends with at most one
// Lyrics3 v2 block and one ID3v1 tag behind its unchanged audio, as outside readers see it; a
// write that cannot be done leaves the file as it was.

#include "platform/forms/codepage.h"
#include "tags/id3v1_tag.h"
#include "tags/mmp3.h"
#include "tests/tags/mp3_file_test.h"
#include "tests/tags/mp3_fixtures.h"
#include "tests/tags/outside_tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

namespace {

using tags::GetMp3Info;
using tags::Id3v1Tag;
using tags::Mmp3;
using tags::WriteMp3Tags;
using namespace tags_test;

// roundTripName uses the values as indices into its array of names, so both must keep the same
// order and length.
enum class Layout { NoTags, Id3v1Only, Id3v1AndLyrics3, Lyrics3Only, StackedLyrics3 };

// "é" and "€" each take one byte in Windows-1252 but more in UTF-8, so a wrong encoding changes
// the block's length as well as its text.
const QString kLyrics = QStringLiteral("[00:01]Ciao\r\n[00:02]Perché €");

Id3v1Tag editedTag() {
  Id3v1Tag tag;
  tags::setId3v1Text(tag.Title, QStringLiteral("Café del Mar"));
  tags::setId3v1Text(tag.Artist, QStringLiteral("Artist"));
  tags::setId3v1Text(tag.Album, QStringLiteral("Album"));
  tags::setId3v1Text(tag.Year, QStringLiteral("2024"));
  tags::setId3v1Text(tag.Comment, QStringLiteral("Comment"));
  // The raw byte, which GetMp3Info later reports one higher, as "18".
  tag.Genre = 17;
  return tag;
}

// What editedTag() must look like to a reader outside this program: the same texts without their
// padding, and the genre as the raw byte. The two have to be changed together.
const OutsideId3v1 kEditedAsRead{QStringLiteral("Café del Mar"), QStringLiteral("Artist"),  QStringLiteral("Album"),
                                 QStringLiteral("2024"),         QStringLiteral("Comment"), 17};

// Empty lyrics mean no block at all, not a block with an empty field.
QByteArray expectedLyrics3Block(const QString& lyrics) {
  if (lyrics.isEmpty()) return {};
  const std::string bytes = forms::toAnsi(lyrics);
  return rawLyrics3Block({{"LYR", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))}});
}

class Mmp3WriteTest : public Mp3FileTest {
 protected:
  // In each layout the audio comes first, then the lyrics blocks, and the ID3v1 tag last. The old
  // block also has an "IND" field, which must be gone after a write.
  QByteArray withLayout(Layout layout) const {
    const QByteArray oldTag = rawId3v1({.title = "Old title", .artist = "Old artist", .genre = 3});
    const QByteArray oldBlock = rawLyrics3Block({{"IND", "11"}, {"LYR", "[00:01]Old lyrics"}});
    switch (layout) {
      case Layout::NoTags:
        return audio_;
      case Layout::Id3v1Only:
        return audio_ + oldTag;
      case Layout::Id3v1AndLyrics3:
        return audio_ + oldBlock + oldTag;
      case Layout::Lyrics3Only:
        return audio_ + oldBlock;
      case Layout::StackedLyrics3:
        // Two blocks stand one behind the other. A write that removed only the last would leave
        // the older one between the audio and the new block.
        return audio_ + rawLyrics3Block({{"LYR", "[00:01]Older lyrics"}}) + oldBlock + oldTag;
    }
    return {};
  }
};

class Mmp3RoundTripTest : public Mmp3WriteTest, public ::testing::WithParamInterface<std::tuple<Layout, QString>> {};

// Runs for each layout with and without lyrics: read, write, then compare the bytes, the program's
// own reading and that of the outside tools.
TEST_P(Mmp3RoundTripTest, FileEndsWithOneBlockAndOneTagBehindItsAudio) {
  const auto& [layout, lyrics] = GetParam();
  const QString path = file(withLayout(layout));
  GetMp3Info(path);

  // WriteMp3Tags returns an error text, so an empty one means success.
  ASSERT_EQ(WriteMp3Tags(path, editedTag(), lyrics), QString());

  const QByteArray written = readBytes(path);
  // This must stop the test on failure, because sliced() below requires a file at least as long as
  // the audio.
  ASSERT_TRUE(written.startsWith(audio_)) << "the audio bytes are unchanged";
  // The whole rest of the file is compared, so leftovers of an old block or tag would show up
  // here.
  EXPECT_EQ(written.sliced(audio_.size()), expectedLyrics3Block(lyrics) + tags::id3v1Bytes(editedTag()));

  const tags::Mp3Info info = GetMp3Info(path);
  EXPECT_EQ(info.Title, kEditedAsRead.title);
  EXPECT_EQ(info.Genre, QStringLiteral("18"));
  EXPECT_EQ(info.Lyrics, lyrics);
  EXPECT_EQ(Mmp3().HasLyrics3, !lyrics.isEmpty());

  EXPECT_EQ(eyeD3Id3v1(path), kEditedAsRead);
  EXPECT_EQ(mutagenId3v1(path), kEditedAsRead);
  const std::string lyricBytes = forms::toAnsi(lyrics);
  // Each lyric byte is taken as one Latin-1 character, so the "€" written as 0x80 is expected as
  // U+0080. Carriage returns are left out of the expected text.
  EXPECT_EQ(id3infoLyrics(path),
            QString::fromLatin1(lyricBytes.data(), static_cast<qsizetype>(lyricBytes.size())).remove(u'\r'));
}

// GoogleTest requires names that are unique within the suite and made of letters and digits, which
// rules out using the lyrics themselves.
std::string roundTripName(const ::testing::TestParamInfo<Mmp3RoundTripTest::ParamType>& test) {
  const auto& [layout, lyrics] = test.param;
  const std::array<const char*, 5> layouts = {"NoTags", "Id3v1Only", "Id3v1AndLyrics3", "Lyrics3Only",
                                              "StackedLyrics3"};
  return std::string(layouts[static_cast<std::size_t>(layout)]) + (lyrics.isEmpty() ? "_EmptyLyrics" : "_Lyrics");
}

// Five layouts with two lyrics each make ten tests.
INSTANTIATE_TEST_SUITE_P(Layouts, Mmp3RoundTripTest,
                         ::testing::Combine(::testing::Values(Layout::NoTags, Layout::Id3v1Only,
                                                              Layout::Id3v1AndLyrics3, Layout::Lyrics3Only,
                                                              Layout::StackedLyrics3),
                                            ::testing::Values(kLyrics, QString())),
                         roundTripName);

// The size 000022 counts "LYRICSBEGIN" (11), the field's name (3), its length (5) and its data
// (3). The size number itself and "LYRICS200" are not counted.
TEST_F(Mmp3WriteTest, ShortLyricsMakeTheBlockByteForByte) {
  const QString path = file(audio_);
  ASSERT_EQ(WriteMp3Tags(path, editedTag(), QStringLiteral("abc")), QString());
  EXPECT_EQ(readBytes(path).sliced(audio_.size()), QByteArray("LYRICSBEGIN"
                                                              "LYR"
                                                              "00003"
                                                              "abc"
                                                              "000022"
                                                              "LYRICS200") +
                                                       tags::id3v1Bytes(editedTag()));
}

// The state behind Mmp3() describes a file without tags when the write begins. Positions taken
// from it would leave the target's old block and tag in place. The second write must in turn find
// what the first one wrote, so the result holds one block and one tag.
TEST_F(Mmp3WriteTest, PlacesTheTagsByTheFileItWritesNotByTheLastRead) {
  const QString target = file(withLayout(Layout::Id3v1AndLyrics3));
  GetMp3Info(file(withLayout(Layout::NoTags)));  // another file, read last
  ASSERT_EQ(WriteMp3Tags(target, editedTag(), kLyrics), QString());
  ASSERT_EQ(WriteMp3Tags(target, editedTag(), kLyrics), QString()) << "a second write without a read between";
  EXPECT_EQ(readBytes(target), audio_ + expectedLyrics3Block(kLyrics) + tags::id3v1Bytes(editedTag()));
}

TEST_F(Mmp3WriteTest, ReadOnlyFileIsRefusedAndStaysAsItWas) {
  const QByteArray before = withLayout(Layout::Id3v1AndLyrics3);
  const QString path = file(before);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  GetMp3Info(path);
  EXPECT_NE(WriteMp3Tags(path, editedTag(), kLyrics), QString());
  EXPECT_EQ(readBytes(path), before);
}

// Opening a file for writing usually creates it, so the absence of the file is checked besides the
// error text.
TEST_F(Mmp3WriteTest, MissingFileIsReportedAndNotCreated) {
  const QString path = folder_.filePath(QStringLiteral("missing.mp3"));
  EXPECT_NE(WriteMp3Tags(path, editedTag(), kLyrics), QString());
  EXPECT_FALSE(QFile::exists(path));
}

// The length of a field has five digits, so 99,999 bytes is the most it can state. One more must
// be refused before the file is touched. With the longest lyrics the block size is 11 + 8 + 99,999
// = 100,018, which still fits its six digits.
TEST_F(Mmp3WriteTest, LyricsTooLongForTheSizeFieldAreRefused) {
  const QString path = file(withLayout(Layout::Id3v1Only));
  const QString error = WriteMp3Tags(path, editedTag(), QString(100'000, u'a'));
  EXPECT_TRUE(error.contains(QStringLiteral("too long"))) << error.toStdString();
  EXPECT_EQ(readBytes(path), withLayout(Layout::Id3v1Only));

  const QString longest(99'999, u'a');
  ASSERT_EQ(WriteMp3Tags(path, editedTag(), longest), QString());
  EXPECT_EQ(GetMp3Info(path).Lyrics, longest);
}

TEST_F(Mmp3WriteTest, WriteKeepsTheFilePermissions) {
  const QString path = file(audio_);
  const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  QFile::setPermissions(path, permissions);
  ASSERT_EQ(WriteMp3Tags(path, editedTag(), kLyrics), QString());
  // Qt reports the current user's rights as separate flags in addition to the owner's. They were
  // not part of what was set, so they are masked out before the comparison.
  const QFile::Permissions ownerGroupOther = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
  EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, permissions);
}

// The year field has four bytes and no closing zero, hence the explicit length in each comparison.
// Short text is filled with spaces, long text is cut, and "☺", which Windows-1252 lacks, becomes
// "?".
TEST(Id3v1TextTest, TextsAreCutOrFilledUpWithSpacesInWindows1252) {
  Id3v1Tag tag;
  tags::setId3v1Text(tag.Year, QStringLiteral("19"));
  EXPECT_EQ(QByteArray(tag.Year.data(), 4), QByteArray("19  "));
  tags::setId3v1Text(tag.Year, QStringLiteral("123456"));
  EXPECT_EQ(QByteArray(tag.Year.data(), 4), QByteArray("1234"));
  tags::setId3v1Text(tag.Year, QStringLiteral("€é☺"));
  EXPECT_EQ(QByteArray(tag.Year.data(), 4), QByteArray("\x80\xE9? "));
}

// A track number needs the last two of the comment's 30 bytes, a zero and the number, so the text
// may have at most 28. With 29 characters the text wins: the number is dropped and reads back as
// 0. Track 0 means none, and the field is then filled with spaces to its end.
TEST(Id3v1TextTest, CommentKeepsTheTrackNumberWhereItLeavesRoom) {
  const QString twentyEight(28, u'c');
  const struct {
    const char* name;
    QString text;
    std::uint8_t track;
    QByteArray field;          // the comment's 30 bytes
    std::uint8_t trackAsRead;  // what the tag then gives as its track number
  } cases[] = {
      {"no track", QStringLiteral("my comment"), 0, QByteArray("my comment").leftJustified(30), 0},
      {"track 7", QStringLiteral("my comment"), 7, id3v11Comment("my comment", 7, ' '), 7},
      {"track 255, Windows-1252", QStringLiteral("€é"), 255, id3v11Comment("\x80\xE9", 255, ' '), 255},
      {"28 characters and a track", twentyEight, 1, id3v11Comment(twentyEight.toLatin1(), 1), 1},
      {"29 characters: no room", QString(29, u'c'), 3, QByteArray(29, 'c') + ' ', 0},
      {"30 characters: no room", QString(30, u'c'), 3, QByteArray(30, 'c'), 0},
      {"31 characters: cut", QString(31, u'c'), 3, QByteArray(30, 'c'), 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Id3v1Tag tag;
    tags::setId3v1Comment(tag, each.text, each.track);
    EXPECT_EQ(QByteArray(tag.Comment.data(), 30), each.field);
    EXPECT_EQ(tags::id3v1Track(tag), each.trackAsRead);
  }
}

// A length beyond the end counts as success and must not extend the file, although QFile::resize
// would. A missing file gives false and is not created.
TEST(TruncateFileTest, CutsOnlyALongerExistingFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("f.mp3"));
  writeBytes(path, "0123456789");
  EXPECT_TRUE(tags::TruncateFile(path, 20));
  EXPECT_EQ(readBytes(path), QByteArray("0123456789"));
  EXPECT_TRUE(tags::TruncateFile(path, 4));
  EXPECT_EQ(readBytes(path), QByteArray("0123"));
  const QString missing = folder.filePath(QStringLiteral("missing.mp3"));
  EXPECT_FALSE(tags::TruncateFile(missing, 0));
  EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
