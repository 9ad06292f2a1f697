// What the player shows of the file it starts: bit rate, frequency, title, and the lyrics view
// following the elapsed time.

#include "platform/audio/device_choice.h"
#include "player/lyric_rows.h"
#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace player_test {
namespace {

TEST_F(PlayerTest, TheTagTextsOfConstantAndVariableRateFiles) {
  makeMp3(file(QStringLiteral("Constant.mp3")), 2);
  // The extra arguments ask the encoder for a variable bit rate.
  makeMp3(file(QStringLiteral("Variable.mp3")), 2, {QStringLiteral("-V"), QStringLiteral("4")});
  window_->Fill_Play_List(folder_.path());
  clickEntry(0);
  EXPECT_EQ(window_->lblBitrate->text(), QStringLiteral("128 Kbps"));
  EXPECT_EQ(window_->lblFreq->text(), QStringLiteral("44100 Hz"));
  EXPECT_EQ(window_->picScroll->title(), QStringLiteral("Constant"));
  EXPECT_EQ(tags::mStart().TitleText, QStringLiteral("Constant"));
  EXPECT_EQ(window_->picScroll->toolTip(), file(QStringLiteral("Constant.mp3")));
  clickEntry(1);
  // Only the ending is compared, because the rate itself depends on what the encoder makes of the
  // tone.
  EXPECT_TRUE(window_->lblBitrate->text().endsWith(QStringLiteral(" Kbit (VBR)"))) << window_->lblBitrate->text().toStdString();
  EXPECT_EQ(window_->lblFreq->text(), QStringLiteral("44100 Hz"));
}

TEST_F(PlayerTest, ATaggedFileShowsArtistAndAlbumAndDropsTheRowsOfTheFileBefore) {
  makeMp3(file(QStringLiteral("A.mp3")), 2);
  tagMp3(file(QStringLiteral("A.mp3")), {}, {}, QStringLiteral("[00:01]first\r[00:02]second\r"));
  makeMp3(file(QStringLiteral("B.mp3")), 2);
  tagMp3(file(QStringLiteral("B.mp3")), QStringLiteral("Artist"), QStringLiteral("Album"), {});
  // The album has 24 characters and "Artist - " has 9. At 33 the text is still shown whole, and
  // the extra character in D.mp3 makes 34, the first length that is cut.
  const QString longAlbum = QStringLiteral("An album of twenty-fours");  // "Artist - " makes 33 characters with it
  makeMp3(file(QStringLiteral("C.mp3")), 2);
  tagMp3(file(QStringLiteral("C.mp3")), QStringLiteral("Artist"), longAlbum, {});
  makeMp3(file(QStringLiteral("D.mp3")), 2);
  tagMp3(file(QStringLiteral("D.mp3")), QStringLiteral("Artist"), longAlbum + u'!', {});
  window_->Fill_Play_List(folder_.path());

  clickEntry(0);
  // A row is the tag's time, four blanks and the text. The rows are checked here so that their
  // absence after the next file means they were removed.
  EXPECT_EQ(window_->LyricsRef, (QStringList{QStringLiteral("00:01    first"), QStringLiteral("00:02    second")}));
  clickEntry(1);
  EXPECT_EQ(window_->lblTrackRuta->text(), QStringLiteral("Artist - Album"));
  EXPECT_EQ(window_->lblTrackRuta->toolTip(), folder_.path());
  EXPECT_EQ(window_->picScroll->title(), QStringLiteral("A"));
  EXPECT_TRUE(window_->LyricsRef.isEmpty());
  clickEntry(2);
  EXPECT_EQ(window_->lblTrackRuta->text(), QStringLiteral("Artist - ") + longAlbum);
  clickEntry(3);
  // The cut text is 30 characters and three dots, 33 in all and so no longer than the longest text
  // shown whole. The tooltip keeps the full text.
  EXPECT_EQ(window_->lblTrackRuta->text(), (QStringLiteral("Artist - ") + longAlbum).left(30) + QStringLiteral("..."));
  EXPECT_EQ(window_->lblTrackRuta->toolTip(), QStringLiteral("Artist - ") + longAlbum + u'!');
}

TEST_F(PlayerTest, ATitleWiderThanTheStripMovesThroughIt) {
  makeMp3(file(QStringLiteral("Short.mp3")), 2);
  makeMp3(file(QStringLiteral("The longest title anybody ever gave a song, and then some more.mp3")), 2);
  window_->Fill_Play_List(folder_.path());
  clickEntry(0);
  // A title that fits leaves the timer off, so the strip is not redrawn for nothing.
  EXPECT_FALSE(window_->Timer_Texto->isActive());
  clickEntry(1);
  ASSERT_TRUE(window_->Timer_Texto->isActive());
  const int start = window_->picScroll->offset();
  // The offset falls as the title moves left. Asking for more than two steps' worth of change
  // shows that it keeps moving.
  ASSERT_TRUE(waitFor([&] { return window_->picScroll->offset() < start - 2; }));
}

TEST_F(PlayerTest, TheLyricsViewFollowsTheElapsedTimeBothWays) {
  tags::frmLyrics& view = withLyricSong(20, QStringLiteral("[00:02]one\r[00:04]two\r[00:06]three\r[00:08]four"));
  clickEntry(0);
  EXPECT_EQ(window_->LyricsRef.size(), 4);  // the last line needs no line break
  EXPECT_TRUE(view.lblNoLyrics->isHidden());
  // LyricsIndex runs one ahead of the highlighted row: 4 once the last of four rows is reached,
  // with FocusLine at 3.
  ASSERT_TRUE(waitFor([&] { return window_->LyricsIndex == 4; }));
  EXPECT_EQ(view.FocusLine, 3);
  // Seeking to the start makes the index go back from 4 to 1, not to 0, since the first row is
  // highlighted even before its tag is reached.
  ASSERT_TRUE(window_->PlayerPos->CurrentPosition(0));
  ASSERT_TRUE(waitFor([&] { return window_->LyricsIndex == 1; }));
  EXPECT_EQ(view.FocusLine, 0);
  QTest::keyClick(window_, Qt::Key_V);
}

TEST_F(PlayerTest, TheLyricsViewHighlightsTheLineOfTheElapsedTimeBetweenItsTags) {
  tags::frmLyrics& view = withLyricSong(30, QStringLiteral("[00:05]one\r[00:10]two\r[00:15]three\r"));
  // In real time, so that the time label stops on each second a case seeks to.
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 1.0);
  clickEntry(0);
  // Row 0 shows from the start; a row's tag is passed once the time is later than it. In order:
  // forwards, then back from the last row.
  const struct {
    int seconds;
    int index;
  } cases[] = {{3, 1}, {6, 1}, {10, 1}, {11, 2}, {12, 2}, {15, 2}, {16, 3}, {20, 3},
               {12, 2}, {10, 2}, {9, 1}, {16, 3}, {4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each seek lands 0.3 seconds early so that the label is seen changing to the wanted second.
    // For 11 it goes to 10.7, and the label turns to 11 shortly after.
    ASSERT_TRUE(window_->PlayerPos->CurrentPosition(c.seconds - 0.3));
    const QString shown = player::Jukora::Convert_Time(c.seconds);
    // The wait is for the label and not for the index. Waiting for the index would hide a
    // highlight that comes late or passes through a wrong row.
    ASSERT_TRUE(waitFor([&] { return window_->lblTiempoT->text() == shown; }));
    // At 10 the tag of row 1 is reached but not yet passed, so the index is still 1. At 11 it
    // becomes 2.
    EXPECT_EQ(window_->LyricsIndex, c.index);
    EXPECT_EQ(view.FocusLine, c.index - 1);
  }
  QTest::keyClick(window_, Qt::Key_V);
}

TEST(LyricRowsTest, RowsStandInTimeOrder) {
  // A line with two tags gives a row for each, placed by time among the others. Sorting goes by
  // seconds and not by text: 2:05 is 125, 59:59 is 3599 and 1:00:00 is 3600, while text order
  // would put 1:00:00 first. A tag that is no time or is never closed gives no row and does not
  // spoil the line after it.
  const struct {
    const char* lyrics;
    QStringList rows;
  } cases[] = {
      {"[00:05]one\r[00:09][00:20]two\r",
       {QStringLiteral("00:05    one"), QStringLiteral("00:09    two"), QStringLiteral("00:20    two")}},
      {"[00:09][00:20]two\r[00:12]three\r",
       {QStringLiteral("00:09    two"), QStringLiteral("00:12    three"), QStringLiteral("00:20    two")}},
      {"[59:59]late\r[1:00:00]later\r[2:05]m:ss\r",
       {QStringLiteral("2:05    m:ss"), QStringLiteral("59:59    late"), QStringLiteral("1:00:00    later")}},
      {"[123456789]none\r[00:01\r[00:02]kept", {QStringLiteral("00:02    kept")}},
      {"no tags at all", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(player::lyricRows(QString::fromLatin1(c.lyrics)), c.rows) << c.lyrics;
  // One hour is 3600 seconds and five more make 3605. Leading zeros do not matter.
  EXPECT_EQ(player::clockSeconds(QStringLiteral("01:00:05")), 3605);
  // The row's time is read from its front and gives 3599. Compared as text, "01:00:05" would come
  // before "59:59", so times have to be compared as seconds.
  EXPECT_GT(player::clockSeconds(QStringLiteral("01:00:05")), player::rowSeconds(QStringLiteral("59:59    late")));
}

}  // namespace
}  // namespace player_test
