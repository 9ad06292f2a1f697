// clsMP3Info: the tag with its genre name, and the song data guessed from an untagged file's path.

#include "tags/cls_mp3_info.h"

#include "tags/file_name_parser.h"
#include "tags/genre_names.h"
#include "tests/tags/mp3_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using tags::clsMP3Info;
using namespace tags_test;

// The comparison is exact, in spelling and in case, so a changed entry of the genre table shows up
// here. Numbers outside the table, 148 just behind its end and -1 in front of it, must give an
// empty text.
TEST(GenreNamesTest, TableHoldsTheId3v1AndWinampGenres) {
  const std::pair<int, const char*> names[] = {
      {0, "Blues"},
      {12, "Other"},
      {27, "Trip Hop"},
      {40, "Alt. Rock"},
      {67, "Phychedelic"},
      {79, "Hard Rock"},
      {80, "Folk"},
      {117, "power Ballad"},
      {131, "indie"},
      {133, "Afro-Punk"},
      {140, "Comteporary Christian"},
      {147, "Synth Pop"},
      {148, ""},
      {-1, ""},
  };
  for (const auto& [number, name] : names) EXPECT_EQ(tags::genreName(number), QString::fromLatin1(name)) << number;
}

class ClsMp3InfoTest : public ::testing::Test {
 protected:
  // An untagged file at a path below the temporary folder.
  QString untagged(const QString& relativePath) {
    // The content is a four-byte frame header and 400 zero bytes. That is longer than a 128-byte
    // ID3v1 tag, and zero bytes stand where "TAG" would begin, so only the path is left to supply
    // the song data.
    const QString path = folder_.filePath(relativePath);
    // QFile creates no folders, so without this step the write would fail for each path with a
    // folder in it.
    QDir().mkpath(QFileInfo(path).path());
    writeBytes(path, frameHeader(0xFB, 0x90, 0x44) + QByteArray(400, '\0'));
    return path;
  }

  // GoogleTest builds a new fixture for each test, so files and the info_ object are not carried
  // over between tests. Within one test info_ is reused, and values from an earlier Filename call
  // may still be in it.
  QTemporaryDir folder_;
  clsMP3Info info_;
};

// The file name itself would parse as artist "Someone" and title "Else", so the expected texts
// also show that the tag wins over the name. The capital "MP3" shows that the extension is
// accepted in either case.
TEST_F(ClsMp3InfoTest, TagGivesTheGenreNameAndTextsWithoutTheirZeroPadding) {
  const QString path = folder_.filePath(QStringLiteral("Someone - 01 - Else.MP3"));
  writeBytes(path, QByteArray(500, '\0') + rawId3v1({.title = "  Tagged",
                                                     .artist = "Band",
                                                     .album = "Album",
                                                     .year = "2001",
                                                     .comment = "Hi",
                                                     .genre = 12,
                                                     .pad = '\0'}));
  ASSERT_TRUE(info_.Filename(path));
  EXPECT_EQ(info_.Filename(), path);
  EXPECT_EQ(info_.title(), QStringLiteral("Tagged"));
  EXPECT_EQ(info_.Artist(), QStringLiteral("Band"));
  EXPECT_EQ(info_.Comment(), QStringLiteral("Hi"));
  EXPECT_EQ(info_.Year(), QStringLiteral("2001"));
  EXPECT_EQ(info_.Genre(), QStringLiteral("Other"));

  // The same path is loaded again with a genre byte outside the name table. Genre() has to become
  // empty here and must not keep the "Other" of the first load.
  writeBytes(path, QByteArray(500, '\0') + rawId3v1({.title = "Tagged", .genre = 200}));
  ASSERT_TRUE(info_.Filename(path));
  EXPECT_EQ(info_.title(), QStringLiteral("Tagged"));
  EXPECT_EQ(info_.Genre(), QString());
}

// Runs the same readings as the test of this name for GetMp3Info, so that both readers agree on
// where a text ends. For example, "Song", a zero byte and "old title" must read as "Song".
TEST_F(ClsMp3InfoTest, TextsEndAtTheirFirstZeroByteAndTheId3v11TrackNumberIsNoPartOfTheComment) {
  const QString path = folder_.filePath(QStringLiteral("song.mp3"));
  for (const Id3v1Reading& reading : id3v1Readings()) {
    SCOPED_TRACE(reading.name);
    // Each round overwrites the one file, so the values can only be right if Filename reads the
    // disk again for a path it has already loaded.
    writeBytes(path, QByteArray(500, '\0') + rawId3v1(reading.tag));
    ASSERT_TRUE(info_.Filename(path));
    EXPECT_EQ(info_.title(), reading.title);
    EXPECT_EQ(info_.Comment(), reading.comment);
  }
}

// Filename returns true even for a name it takes no data from, so its result does not tell a
// caller that a song was read. The texts are emptied, but the genre of the file loaded before
// stays.
TEST_F(ClsMp3InfoTest, NameThatIsNoMp3FileEmptiesAllButTheGenre) {
  const QString tagged = folder_.filePath(QStringLiteral("tagged.mp3"));
  writeBytes(tagged, rawId3v1({.title = "Tagged", .genre = 0}));
  ASSERT_TRUE(info_.Filename(tagged));
  // This file has both a tag and a name in the artist, number, title form. An empty title and
  // artist therefore show that neither source is used for a name ending in ".wav".
  const QString wave = folder_.filePath(QStringLiteral("Artist - 01 - Song.wav"));
  writeBytes(wave, rawId3v1({.title = "Wave"}));
  for (const QString& name : {wave, folder_.filePath(QStringLiteral("missing.mp3"))}) {
    ASSERT_TRUE(info_.Filename(name));
    EXPECT_EQ(info_.title(), QString());
    EXPECT_EQ(info_.Artist(), QString());
    // "Blues" is genre 0 of the tagged file loaded at the start. Without that first load there
    // would be no old genre to find here.
    EXPECT_EQ(info_.Genre(), QStringLiteral("Blues"));
  }
}

// One row for the tests that read names: the path first, then the expected title, artist and album
// in that order. An empty text stands for a part that is not found; in Qt it compares equal to a
// null QString.
struct NameCase {
  const char* path;
  const char* title;
  const char* artist;
  const char* album;
};

// The paths lie below the temporary folder, so there are further folders in front of "x".
// "My_Song" has neither separator nor brackets: the whole name becomes the title, its underscore
// read as a space, and no folder is taken for the artist. In the last row "01 - Song" lacks an
// artist, which the folder supplies.
TEST_F(ClsMp3InfoTest, UntaggedFileIsNamedByItsPath) {
  const NameCase cases[] = {
      {"x/Artist - 05 - Title.mp3", "Title", "Artist", ""},
      {"x/(Artist) Title - Album.mp3", "Title", "Artist", "Album"},
      {"x/(Artist) - Title.mp3", "Title", "Artist", ""},
      {"x/My_Song.mp3", "My Song", "", ""},
      {"x/Music/Artist/01 - Song.mp3", "Song", "Artist", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(info_.Filename(untagged(QString::fromLatin1(c.path))));
    EXPECT_EQ(info_.title(), QString::fromLatin1(c.title));
    EXPECT_EQ(info_.Artist(), QString::fromLatin1(c.artist));
    EXPECT_EQ(info_.Album(), QString::fromLatin1(c.album));
    EXPECT_EQ(info_.Genre(), QString());
  }
}

// A part that is a number divides the name: the artist stands before it, the title behind it, then
// the album. So "Artist - 05 - Title - Extra" fills all three. Without such a number the first
// part is the artist and the second the album, and the title stays empty. A leading "(...)" gives
// the artist too, and what follows it is the title.
TEST(FileNameParserTest, PartsOfTheNameBecomeArtistTitleAndAlbum) {
  const NameCase cases[] = {
      {"/Song Name.mp3", "", "Song Name", ""},                 // one "/": no second try with the folder
      {"/Artist - Album - Title.mp3", "", "Artist", "Album"},  // no track number: no title
      {"/Artist - 05 - Title - Extra.mp3", "Title", "Artist", "Extra"},
      {"/(The Band) Song.mp3", "Song", "The Band", ""},
      {"/(Unclosed Song - Album.mp3", "", "Unclosed Song", "Album"},  // no ")": read as dashes
      {"Artist - 01 - Name.Without.Slash", "Name.Without", "Artist", ""},
      {"Artist - 01 - Name Without Point", "Name Without Point", "Artist", ""},
      {"/Music/Artist/01 - Song.mp3", "Song", "Artist", ""},
      // Without a title the folders join the name one by one, the innermost first.
      {"/Music/Queen/Greatest/07 - Song.mp3", "Song", "Greatest", ""},
      {"/Singer/05/Long Song.mp3", "Long Song", "Singer", ""},
      {"/Music/Band/Live/Some Song.mp3", "", "Music", "Band"},  // up to the outermost folder
      {"/(Band)/Some Song.mp3", "Some Song", "Band", ""},
      {"/Top/07/_ _/Song Name.mp3", "", "Top", "Song Name"},  // a folder of blanks gives a blank title
      // With no point in the file name, the last point in a joined folder cuts the name there.
      {"/Music/Artist.Name/Track One", "Artist", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    const tags::SongTexts texts = tags::ParseFileName(QString::fromLatin1(c.path));
    // Parts can keep the blanks that stood beside a dash, so they are trimmed before the
    // comparison.
    EXPECT_EQ(texts.Title.trimmed(), QString::fromLatin1(c.title));
    EXPECT_EQ(texts.Artist.trimmed(), QString::fromLatin1(c.artist));
    EXPECT_EQ(texts.Album.trimmed(), QString::fromLatin1(c.album));
  }
}

// The joined name begins "Singer - 05 - x - x": artist, number, title, album. The other folders
// and the file name itself fall away. The texts are compared untrimmed here, so the blank before
// each dash must still be there.
TEST(FileNameParserTest, AllTwoThousandFoldersOfALongPathJoinTheName) {
  // 4,020 bytes: the title appears only once the outermost two folders have joined.
  const QString path = QStringLiteral("/Singer/05/") + QStringLiteral("x/").repeated(1998) + QStringLiteral("Song Name.mp3");
  const tags::SongTexts texts = tags::ParseFileName(path);
  EXPECT_EQ(texts.Artist, QStringLiteral("Singer "));
  EXPECT_EQ(texts.Title, QStringLiteral("x "));
  EXPECT_EQ(texts.Album, QStringLiteral("x "));
}

// Each part is checked against both the function and the pattern, so the two cannot drift apart on
// these cases. In the pattern "$" also matches before one final line break, which is why "12\n" is
// a number and "12\n\n" is not. Only blanks may surround the number, so a tab rules it out.
TEST(FileNameParserTest, NumberPartsAreThoseOfTheNumberPattern) {
  // The pattern the parts were once matched against, which backtracks over a long run of digits.
  static const QRegularExpression pattern(QStringLiteral(R"(^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *$)"));
  const struct {
    const char* part;
    bool number;
  } cases[] = {
      {"05", true},     {" 1.5 ", true},  {"5.", true},     {".5", true},    {"+7", true},     {"-2e3", true},
      {"1E+09", true},  {"3e-1  ", true}, {"12\n", true},  {" 4 \n", true}, {"", false},      {" ", false},
      {".", false},     {"+", false},     {"-.", false},    {"e5", false},   {"5e", false},    {"5e+", false},
      {"1.2.3", false}, {"1 2", false},   {"++1", false},   {"1x", false},   {"x1", false},    {"12\n\n", false},
      {"\n12", false}, {"\t12", false}, {"1.5e3.0", false}, {"..5", false}, {"5..", false},  {"\n", false},
  };
  for (const auto& each : cases) {
    const QString part = QString::fromLatin1(each.part);
    EXPECT_EQ(tags::isNumericPart(part), each.number) << each.part;
    EXPECT_EQ(pattern.match(part).hasMatch(), each.number) << each.part;
  }
}

// The 64,000 digits end in a letter, which shows only after the whole run has been passed. The
// joined name has no number part, so its two parts become artist and album.
TEST(FileNameParserTest, ALongRunOfDigitsThatIsNoNumberReadsAsText) {
  const QString digits(64000, u'1');
  const tags::SongTexts texts = tags::ParseFileName(QStringLiteral("/x/") + digits + QStringLiteral("x y.mp3"));
  // No title in the name: its folder moves in, "/x - 1...1x y".
  EXPECT_EQ(texts.Artist, QStringLiteral("x "));
  EXPECT_EQ(texts.Album, digits + QStringLiteral("x y"));
  EXPECT_TRUE(texts.Title.isEmpty());
  EXPECT_FALSE(tags::isNumericPart(digits + u'x'));
  EXPECT_TRUE(tags::isNumericPart(digits + u'.' + digits));
}

// FolderAndName replaces the last "/" by a dash with one blank on each side. The folder here
// already ends in a blank, and still only one stands before the dash.
TEST(FileNameParserTest, SeparatorsAndFolderJoin) {
  EXPECT_EQ(tags::CountSeparators(QString(), QStringLiteral("-")), 0);
  EXPECT_EQ(tags::CountSeparators(QStringLiteral("a - b - c"), QStringLiteral("-")), 2);
  EXPECT_EQ(tags::FolderAndName(QStringLiteral("/Music/Queen /Song.mp3")), QStringLiteral("/Music/Queen - Song.mp3"));
}

}  // namespace
