// The player window as a user sees it: a play list of three songs, the second playing, a skip,
// a knob seek and mute, the title strip and the lyrics view following; its picture checked.

#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace player_test {
namespace {

TEST_F(PlayerTest, TheShownWindowPlaysSkipsSeeksAndMutesWithItsDisplayFollowing) {
  player::Jukora& window = withPlayList(20);
  tagMp3(file(QStringLiteral("Three.mp3")), {}, {}, QStringLiteral("[00:01]one\r[00:03]two\r[00:12]three\r"));
  tags::mStart().LyricsWindowOpen = true;
  tags::frmLyrics& view = tags::LyricsView(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  clickEntry(1);
  EXPECT_EQ(window.lblTrackRep->text(), QStringLiteral("Track 2 of 3"));
  EXPECT_EQ(window.picScroll->title(), QStringLiteral("Three"));
  ASSERT_TRUE(waitFor([&] { return window.LyricsIndex == 2; }));

  // Two skips land seconds before the song's end: the device runs ten times fast, so the play
  // timer's tick spans a second of song, and a landing within it of the end lets the next song
  // start before the sync sees the last line.
  QTest::keyClicks(&window, QStringLiteral("dd"));
  ASSERT_TRUE(waitFor([&] { return window.LyricsIndex == 3; }));
  EXPECT_EQ(view.FocusLine, 2);

  window.SliderReproduccioN_Down(4);
  window.SliderReproduccioN_Move(static_cast<float>(4 + 1 - window.positionKnobLeft()));
  window.SliderReproduccioN_Up(0);
  ASSERT_TRUE(waitFor([&] { return window.LyricsIndex == 1; }));
  EXPECT_EQ(view.FocusLine, 0);

  QTest::keyClick(&window, Qt::Key_S);
  EXPECT_TRUE(window.muteMode());
  QTest::keyClick(&window, Qt::Key_C);

  const QImage picture = window.grab().toImage();
  ASSERT_EQ(picture.size(), QSize(421, 191));
  const QRect strip = window.picScroll->geometry();
  EXPECT_EQ(picture.pixelColor(strip.topLeft()), QColor(255, 192, 255));
  EXPECT_GT(pixelsNotOf(picture, strip, QColor(255, 192, 255)), 20);  // the title's letters
  EXPECT_GT(pixelsNotOf(picture, window.lblTrackRep->geometry(), Qt::black), 20);
  EXPECT_TRUE(picture.save(file(QStringLiteral("jukora.png"))));
}

}  // namespace
}  // namespace player_test
