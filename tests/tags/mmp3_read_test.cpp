// Reading the ID3v1 tag and the Lyrics3 v2 block into the information record and the module state.

#include "tags/mmp3.h"
#include "tests/tags/mp3_file_test.h"
#include "tests/tags/mp3_fixtures.h"

#include <gtest/gtest.h>

namespace {

using tags::GetMp3Info;
using tags::Mmp3;
using tags::Mp3Info;
using namespace tags_test;

using Mmp3ReadTest = Mp3FileTest;

// The bytes are Windows-1252: 0xE9 is "é" and 0x80 is "€". In Latin-1 0x80 would be a control
// character, so the album tells the two encodings apart. Both paddings must give the same texts.
TEST_F(Mmp3ReadTest, TagTextsAreTrimmedOfBlanksAndZeroPadding) {
  for (const char pad : {' ', '\0'}) {
    SCOPED_TRACE(static_cast<int>(pad));
    const Mp3Info info = GetMp3Info(file(audio_ + rawId3v1({.title = "  Night Song",
                                                            .artist = "Caf\xE9 Band",
                                                            .album = "\x80uro Hits",
                                                            .year = "1999",
                                                            .comment = "Fine ",
                                                            .genre = 12,
                                                            .pad = pad})));
    // GetMp3Info gives its results in two ways: the returned record holds the texts, and the state
    // behind Mmp3() holds the flags and positions.
    EXPECT_TRUE(Mmp3().HasID3v1);
    EXPECT_EQ(info.Title, QStringLiteral("Night Song"));
    EXPECT_EQ(info.Artist, QStringLiteral("Café Band"));
    EXPECT_EQ(info.Album, QStringLiteral("€uro Hits"));
    EXPECT_EQ(info.Year, QStringLiteral("1999"));
    EXPECT_EQ(info.Comment, QStringLiteral("Fine"));
    EXPECT_EQ(info.Genre, QStringLiteral("13"));
  }
}

// The track number is checked besides the texts. In the 28-character case it directly follows the
// zero byte behind the comment, and it must not become a character of it.
TEST_F(Mmp3ReadTest, TextsEndAtTheirFirstZeroByteAndTheId3v11TrackNumberIsNoPartOfTheComment) {
  for (const Id3v1Reading& reading : id3v1Readings()) {
    SCOPED_TRACE(reading.name);
    const Mp3Info info = GetMp3Info(file(audio_ + rawId3v1(reading.tag)));
    EXPECT_EQ(info.Title, reading.title);
    EXPECT_EQ(info.Comment, reading.comment);
    EXPECT_EQ(info.Track, reading.track);
  }
}

// The highest byte shows that the addition does not wrap: 255 gives "256". Without a tag the genre
// is empty, so "1", the text for byte 0, still means a real genre.
TEST_F(Mmp3ReadTest, GenreIsTheByteplusOneAndEmptyWithoutTag) {
  EXPECT_EQ(GetMp3Info(file(audio_ + rawId3v1({.genre = 255}))).Genre, QStringLiteral("256"));
  const Mp3Info untagged = GetMp3Info(file(audio_));
  EXPECT_FALSE(Mmp3().HasID3v1);
  EXPECT_EQ(untagged.Genre, QString());
  EXPECT_EQ(untagged.Title, QString());
  EXPECT_EQ(untagged.Track, 0);
}

// The reader must step over the "IND" field by its length to reach "LYR". The blanks around the
// lyrics are trimmed, the line break inside them is kept. With a tag the block ends 128 bytes
// before the end of the file, without one at the end itself, and both must be found.
TEST_F(Mmp3ReadTest, LyricsComeFromTheLyrFieldAmongOthers) {
  const QByteArray block =
      rawLyrics3Block({{"IND", "11"}, {"LYR", "  [00:01]Ciao\r\n[00:02]Perch\xE9  "}, {"ETT", "x"}});
  for (const bool withTag : {true, false}) {
    SCOPED_TRACE(withTag);
    // Lyrics3Found is not cleared by a read, so without this reset the second round would pass on
    // the flag of the first.
    Mmp3() = {};
    const QByteArray tag = withTag ? rawId3v1({.title = "Title"}) : QByteArray();
    const Mp3Info info = GetMp3Info(file(audio_ + block + tag));
    EXPECT_EQ(info.Lyrics, QStringLiteral("[00:01]Ciao\r\n[00:02]Perché"));
    EXPECT_EQ(info.Title, withTag ? QStringLiteral("Title") : QString());
    EXPECT_TRUE(Mmp3().Lyrics3Found);
    EXPECT_TRUE(Mmp3().HasLyrics3);
    EXPECT_EQ(Mmp3().HasID3v1, withTag);
    // The block begins at index audio_.size() counted from 0, so the stored position is one
    // higher.
    EXPECT_EQ(Mmp3().Lyrics3Start, audio_.size() + 1) << "1-based position of LYRICSBEGIN";
  }
}

// The first block has the older footer, "LYRICSEND". In the second the bytes before the size
// number are 22, not 30, so counting back misses "LYRICSBEGIN". In the third the size is right,
// but its field claims 99 bytes where 3 follow. The ID3v1 tag behind the block must still be read
// each time.
TEST_F(Mmp3ReadTest, BlocksThatAreNotWholeLyrics3v2BlocksGiveNoLyrics) {
  const QByteArray lyrics3v1 = "LYRICSBEGIN[00:01]Old lyricsLYRICSEND";
  const QByteArray sizeMissesTheBegin = "LYRICSBEGINLYR00003abc000030LYRICS200";
  const QByteArray fieldTooLong = "LYRICSBEGINLYR00099abc000022LYRICS200";
  for (const QByteArray& block : {lyrics3v1, sizeMissesTheBegin, fieldTooLong}) {
    SCOPED_TRACE(block.toStdString());
    Mmp3() = {};
    const Mp3Info info = GetMp3Info(file(audio_ + block + rawId3v1({.title = "Title"})));
    EXPECT_TRUE(Mmp3().Lyrics3Found) << "a footer beginning with LYRICS was met";
    EXPECT_FALSE(Mmp3().HasLyrics3);
    EXPECT_EQ(info.Lyrics, QString());
    EXPECT_EQ(info.Title, QStringLiteral("Title"));
  }
}

// The two flags live for different times: HasLyrics3 describes the file read last, while
// Lyrics3Found remembers a footer met in an earlier one.
TEST_F(Mmp3ReadTest, Lyrics3FoundStaysSetUntilTheCallerClearsIt) {
  GetMp3Info(file(audio_ + rawLyrics3Block({{"LYR", "la"}})));
  const Mp3Info info = GetMp3Info(file(audio_));
  EXPECT_TRUE(Mmp3().Lyrics3Found);
  EXPECT_FALSE(Mmp3().HasLyrics3);
  EXPECT_EQ(info.Lyrics, QString());
}

// The file has 64 bytes, half the length of a tag. At 128 Kbps that is about 4 milliseconds of
// sound, so the length shows as "00:00".
TEST_F(Mmp3ReadTest, FileShorterThanATagHasNoTagButItsFrameHeaderIsRead) {
  const Mp3Info info = GetMp3Info(file(frameHeader(0xFB, 0x90, 0x44) + QByteArray(60, '\0')));
  EXPECT_FALSE(Mmp3().HasID3v1);
  EXPECT_FALSE(Mmp3().HasLyrics3);
  EXPECT_EQ(info.Title, QString());
  EXPECT_EQ(info.Version, QStringLiteral("MPEG 1.0"));
  EXPECT_EQ(info.Bitrate, QStringLiteral("128 Kbps"));
  EXPECT_EQ(info.Length, QStringLiteral("00:00"));
}

// The first read fills the state, so that the failed one has something to clear. The record comes
// back empty and both flags fall, but LengthSeconds keeps the value of the earlier file while
// Mp3FileName already names the missing one.
TEST_F(Mmp3ReadTest, FileThatCannotBeOpenedGivesEmptyTextsAndClearsTheFlags) {
  GetMp3Info(file(audio_ + rawLyrics3Block({{"LYR", "la"}}) + rawId3v1({.title = "T"})));
  const std::int32_t lengthBefore = Mmp3().LengthSeconds;
  const QString missing = folder_.filePath(QStringLiteral("missing.mp3"));
  const Mp3Info info = GetMp3Info(missing);
  EXPECT_EQ(info.Title, QString());
  EXPECT_EQ(info.Lyrics, QString());
  EXPECT_EQ(info.Bitrate, QString());
  EXPECT_FALSE(Mmp3().HasID3v1);
  EXPECT_FALSE(Mmp3().HasLyrics3);
  EXPECT_EQ(Mmp3().LengthSeconds, lengthBefore);
  EXPECT_EQ(Mmp3().Mp3FileName, missing);
}

}  // namespace
