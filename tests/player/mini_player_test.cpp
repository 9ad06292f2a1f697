// The mini player driven as a user drives it: its buttons, keys, time label, title strip and
// drag, and the player going into mini mode and back while a track plays.

#include "player/frm_mini.h"
#include "player/lyric_rows.h"
#include "player/skin_picture.h"
#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <array>

namespace player_test {
namespace {

using tags::kPaused;
using tags::kPlaying;
using tags::kStopped;

// One column for each picNormal index the tests use, 0 to 6; the strip, the colours and the face
// checks all count with it.
constexpr int kColumns = 7;

// Red tells the column and green the row, so a wrong cell shows in one comparison. Column 2 gives
// red 80, with green 60 in row 0 and 200 in row 1. Column 6 reaches red 200, still inside the 0 to
// 255 range.
QColor cellColour(int column, int row) { return {20 + column * 30, row == 0 ? 60 : 200, 100}; }

// A 77 x 16 sprite whose 14 cells each have a colour of their own.
QImage testStrip() {
  // RGB32 has no alpha to blend or premultiply, so a pixel cut from the strip compares equal to
  // the colour written here.
  QImage strip(77, 16, QImage::Format_RGB32);
  // The left edges lie 11 apart and the last cell ends at 66 + 11 = 77, the strip's width. Row 0
  // covers y 0 to 7 and row 1 covers y 8 to 15.
  constexpr std::array kLefts{0, 11, 22, 33, 44, 55, 66};
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < 2; ++row) {
      for (int y = row * 8; y < row * 8 + 8; ++y) {
        for (int x = kLefts[column]; x < kLefts[column] + 11; ++x) strip.setPixelColor(x, y, cellColour(column, row));
      }
    }
  }
  return strip;
}

// The colour a mini button shows, or an invalid colour while it has no face.
QColor face(const player::frmMini& mini, int button) {
  // A cell is one flat colour, so a single inner pixel is enough to tell its column and row. The
  // null check comes first because a button has no picture until it is painted.
  const QImage& picture = mini.picNormal[button]->picture();
  return picture.isNull() ? QColor() : picture.pixelColor(5, 4);
}

// Press and release both land on the centre of the button, so this covers the plain click; tests
// that look at the held state send the two halves themselves.
void clickButton(player::frmMini& mini, int button, Qt::MouseButton mouse = Qt::LeftButton) {
  QTest::mouseClick(mini.picNormal[button], mouse);
}

// A user's double click: a click, then the second press that the window reports as a double click.
void doubleClick(QWidget* surface) {
  QTest::mouseClick(surface, Qt::LeftButton);
  QTest::mouseDClick(surface, Qt::LeftButton);
  // The double click counts as a press and needs a release of its own. Without it the surface
  // would still be held when the next gesture begins.
  QTest::mouseRelease(surface, Qt::LeftButton);
}

// The leading minus is the one thing that tells the two time formats apart: "-00:37" is time left,
// "00:03" is time played.
bool showsRemaining(const player::frmMini& mini) { return mini.lblTiempoT->text().startsWith(u'-'); }

// Calls Images_Buttons directly on a form with no player behind it. Active picks the lower row:
// button 2 active must show x 22 to 32, y 8 to 15 of the strip, which is (80, 200, 100). True
// comes before false, so the loop also shows that a lit face goes back.
TEST(MiniPlayerFacesTest, EachButtonGetsTheCellOfItsColumnInTheAskedRow) {
  player::frmMini mini;
  mini.picBotones = testStrip();
  for (std::int16_t button = 0; button < kColumns; ++button) {
    for (const bool active : {true, false}) {
      mini.Images_Buttons(button, active);
      const QImage& picture = mini.picNormal[button]->picture();
      // Stops the test on a wrong size, since the corner pixels read below exist only in an 11 x 8
      // picture. Opposite corners together catch a cell cut one pixel off in either direction.
      ASSERT_EQ(picture.size(), QSize(11, 8));
      const QColor wanted = cellColour(button, active ? 1 : 0);
      EXPECT_EQ(picture.pixelColor(0, 0), wanted) << button << active;
      EXPECT_EQ(picture.pixelColor(10, 7), wanted) << button << active;
    }
  }
}

// Walks one player through the seven buttons in a single run, so each step starts from the state
// the one before left. Buttons 0 and 4 step through the list, 1 plays, 2 pauses, 3 stops, 5
// returns to the full player and 6 closes it.
TEST_F(PlayerTest, MiniButtonsReachThePlayerOnTheReleaseOfALeftPress) {
  player::Jukora& window = withPlayList(20);
  player::frmMini& mini = player::MiniPlayer();
  clickEntry(1);
  ASSERT_EQ(window.PlayerIsPlaying, kPlaying);

  // Button 2 works both ways: the first click pauses and the second resumes.
  clickButton(mini, 2);
  EXPECT_EQ(window.PlayerIsPlaying, kPaused);
  clickButton(mini, 2);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  clickButton(mini, 0);
  EXPECT_EQ(window.ListaRep->currentRow(), 0);
  clickButton(mini, 4);
  EXPECT_EQ(window.ListaRep->currentRow(), 1);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);

  // A right or middle click, or a release without a press, does nothing.
  clickButton(mini, 3, Qt::RightButton);
  clickButton(mini, 3, Qt::MiddleButton);
  // The track must still be playing after these three gestures, which is why they aim at the stop
  // button: one that got through would show at once.
  QTest::mouseRelease(mini.picNormal[3], Qt::LeftButton);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);

  clickButton(mini, 3);
  EXPECT_EQ(window.PlayerIsPlaying, kStopped);
  // Stopping lets go of the position interface as well, so code that reads PlayerPos has to expect
  // null after a stop.
  EXPECT_FALSE(window.PlayerPos);
  clickButton(mini, 1);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  // Play after a stop starts the current row again. That is row 1, which holds Three.mp3 because
  // the list is ordered by name.
  EXPECT_EQ(tags::mStart().PlayerFile, file(QStringLiteral("Three.mp3")));

  // Button 5 gives the full player back, and does nothing outside mini mode.
  clickButton(mini, 5);
  // The window has not been shown in this test, so it must stay hidden here; a button 5 that
  // worked outside mini mode would bring it up.
  EXPECT_FALSE(window.isVisible());
  window.Show_Mini_Player();
  clickButton(mini, 5);
  EXPECT_FALSE(tags::mStart().MiniMode);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(mini.isVisible());

  // A weak pointer watches the graph without keeping it alive. Were this a shared pointer, the
  // test itself would hold the graph and could not see the close release it.
  const std::weak_ptr<media::IMediaPosition> graph = window.PlayerPos;
  clickButton(mini, 6);
  EXPECT_TRUE(graph.expired());
  // The window may go only after further events have run, so this polls for it. The reference
  // window must not be used from here on.
  ASSERT_TRUE(waitFor([] { return player::LoadedJukora() == nullptr; }));
}

// The faces of buttons 1 to 3 mirror the playing state, whoever changed it, whereas 0, 4, 5 and 6
// light up under the mouse. The strip is set before the first entry is clicked, so that starting
// the track already paints from it.
TEST_F(PlayerTest, OnlyThePlayersStateLightsPlayPauseAndStop) {
  player::Jukora& window = withPlayList(20);
  player::frmMini& mini = player::MiniPlayer();
  mini.picBotones = testStrip();
  clickEntry(0);
  ASSERT_EQ(face(mini, 1), cellColour(1, 1));

  // Held down, buttons 1 to 3 keep their faces; released, the new state paints them.
  QTest::mousePress(mini.picNormal[2], Qt::LeftButton);
  EXPECT_EQ(face(mini, 2), cellColour(2, 0));
  QTest::mouseRelease(mini.picNormal[2], Qt::LeftButton);
  EXPECT_EQ(face(mini, 1), cellColour(1, 0));
  EXPECT_EQ(face(mini, 2), cellColour(2, 1));
  EXPECT_EQ(face(mini, 3), cellColour(3, 0));
  // The key goes to the full window and not to the mini player, yet the mini faces change: pause
  // goes dark and stop lights up.
  QTest::keyClick(&window, Qt::Key_V);
  EXPECT_EQ(face(mini, 2), cellColour(2, 0));
  EXPECT_EQ(face(mini, 3), cellColour(3, 1));

  // Without an album the transport does nothing, and neither do the faces.
  tags::mStart().AlbumCount = 0;
  // The three faces are checked after each click, so a button that lit itself without reaching the
  // player would be caught even if a later click put it right.
  for (int button = 1; button <= 3; ++button) {
    clickButton(mini, button);
    EXPECT_EQ(face(mini, 1), cellColour(1, 0));
    EXPECT_EQ(face(mini, 2), cellColour(2, 0));
    EXPECT_EQ(face(mini, 3), cellColour(3, 1));
  }

  // The other buttons show the press while held.
  tags::mStart().AlbumCount = 1;
  for (const int button : {0, 4, 5, 6}) {
    QTest::mousePress(mini.picNormal[button], Qt::LeftButton);
    EXPECT_EQ(face(mini, button), cellColour(button, 1)) << button;
    if (button == 6) break;  // its release closes the player
    QTest::mouseRelease(mini.picNormal[button], Qt::LeftButton);
    EXPECT_EQ(face(mini, button), cellColour(button, 0)) << button;
  }
  // Comes last because this release closes the player; nothing after it reads the window or the
  // faces.
  QTest::mouseRelease(mini.picNormal[6], Qt::LeftButton);
}

// Keys are sent to the label, the title strip, a button and the form itself, and must work from
// each. A volume key moves the knob by 2 and the result is held at 0 or more: the knob goes from 0
// to 2 on a minus, and 2 of 89 is about 2 %, which gives -100.
TEST_F(PlayerTest, MiniKeysSetTheVolumeAndSkipWhicheverPartHasTheFocus) {
  player::Jukora& window = withPlayList(20);
  player::frmMini& mini = player::MiniPlayer();
  QTest::keyClick(mini.lblTiempoT, '+');
  EXPECT_EQ(window.volumeKnobTop(), 0);
  QTest::keyClick(mini.picScroll, '+');  // at the top already: clamped
  EXPECT_EQ(window.volumeKnobTop(), 0);
  EXPECT_EQ(window.VolumeNActuaL, 0);
  QTest::keyClick(&mini, '-');
  EXPECT_EQ(window.volumeKnobTop(), 2);
  EXPECT_EQ(window.VolumeNActuaL, -100);
  // A key without a command leaves the volume as it was.
  QTest::keyClick(&mini, 'q');
  EXPECT_EQ(window.volumeKnobTop(), 2);

  clickEntry(0);
  const struct {
    char key;
    double step;
  } skips[] = {{'a', -5}, {'A', -5}, {'d', 5}, {'D', 5}};
  for (const auto& skip : skips) {
    // Back to 10 before each key, so the skips do not add up: the results are 5 or 15. The
    // tolerance takes in what the device plays between the seek and the reading.
    ASSERT_TRUE(window.PlayerPos->CurrentPosition(10));
    QTest::keyClick(mini.picNormal[0], skip.key);
    EXPECT_NEAR(position(), 10 + skip.step, 0.5) << skip.key;
  }
  ASSERT_TRUE(window.PlayerPos->CurrentPosition(10));
  QTest::keyClick(&mini, 'x');
  EXPECT_NEAR(position(), 10, 0.5);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
}

TEST_F(PlayerTest, ADoubleClickOnTheTimeSwitchesElapsedAndRemainingAtTheNextTick) {
  player::Jukora& window = withPlayList(40);
  clickEntry(0);
  window.Show_Mini_Player();
  player::frmMini& mini = *player::LoadedMiniPlayer();
  // False stands for time left, the format a new mini player starts with.
  EXPECT_FALSE(mini.bolTimeAct);
  // At most 37 seconds left of 40 means at least 3 have been played, which the elapsed check
  // further down relies on. mid(1) drops the minus before the clock is read.
  ASSERT_TRUE(waitFor([&] { return showsRemaining(mini) && player::clockSeconds(mini.lblTiempoT->text().mid(1)) <= 37; }));

  doubleClick(mini.lblTiempoT);
  EXPECT_TRUE(mini.bolTimeAct);
  // The flag has changed but the label still holds its old text, because the text is written by
  // the next tick and not by the double click.
  EXPECT_TRUE(showsRemaining(mini));
  ASSERT_TRUE(waitFor([&] { return !showsRemaining(mini); }));
  EXPECT_TRUE(mini.lblTiempoT->text().contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))));
  EXPECT_GE(player::clockSeconds(mini.lblTiempoT->text()), 3);

  doubleClick(mini.lblTiempoT);
  EXPECT_FALSE(mini.bolTimeAct);
  ASSERT_TRUE(waitFor([&] { return showsRemaining(mini); }));

  QTest::keyClick(&window, Qt::Key_V);
  // A stop writes the zero time at once, without waiting for a tick and without a minus.
  EXPECT_EQ(mini.lblTiempoT->text(), QStringLiteral("00:00"));
}

// In mini mode the title belongs to the mini strip, while the timer that moves it is the full
// player's. "Short" takes row 0 and the long title row 1, both by name and by order of making.
TEST_F(PlayerTest, ATitleWiderThanTheMiniStripMovesAndADoubleClickPausesIt) {
  makeMp3(file(QStringLiteral("Short.mp3")), 20);
  makeMp3(file(QStringLiteral("The longest title anybody ever gave a song, and then some more.mp3")), 20);
  window_->Fill_Play_List(folder_.path());
  window_->Show_Mini_Player();
  player::frmMini& mini = *player::LoadedMiniPlayer();

  clickEntry(1);
  EXPECT_EQ(mini.picScroll->title(), tags::mStart().TitleText);
  EXPECT_TRUE(window_->picScroll->title().isEmpty());
  ASSERT_TRUE(window_->Timer_Texto->isActive());
  const int start = mini.picScroll->offset();
  // The offset falls as the title moves left. Asking for more than 2 less than the start shows
  // that it keeps moving.
  ASSERT_TRUE(waitFor([&] { return mini.picScroll->offset() < start - 2; }));
  // The gesture contains a plain click as well, so that click must not toggle the timer by itself:
  // two toggles would cancel out and leave it running.
  doubleClick(mini.picScroll);
  EXPECT_FALSE(window_->Timer_Texto->isActive());
  doubleClick(mini.picScroll);
  EXPECT_TRUE(window_->Timer_Texto->isActive());

  clickEntry(0);
  EXPECT_EQ(mini.picScroll->title(), QStringLiteral("Short"));
  EXPECT_FALSE(window_->Timer_Texto->isActive());
  // With a title that fits, the double click still clears this flag, but it must not start the
  // timer.
  window_->bolToyBuscando = true;
  doubleClick(mini.picScroll);
  EXPECT_FALSE(window_->bolToyBuscando);
  EXPECT_FALSE(window_->Timer_Texto->isActive());
}

// The window is placed and the track is 2 seconds in before the switch, so that place, title,
// state and time can each be followed into mini mode and back.
TEST_F(PlayerTest, MiniModeInAndOutKeepsThePlayingTrackAndItsTime) {
  player::Jukora& window = withPlayList(30);
  window.show();
  window.move(200, 150);
  clickEntry(1);
  ASSERT_TRUE(waitFor([&] { return position() >= 2; }));

  // Set before the switch, because the faces checked below are painted on the way into mini mode.
  player::MiniPlayer().picBotones = testStrip();
  window.Show_Mini_Player();
  player::frmMini& mini = *player::LoadedMiniPlayer();
  EXPECT_TRUE(tags::mStart().MiniMode);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(mini.isVisible());
  EXPECT_EQ(mini.pos(), QPoint(200, 150));
  EXPECT_EQ(mini.picScroll->title(), QStringLiteral("Three"));
  EXPECT_TRUE(showsRemaining(mini));
  EXPECT_EQ(face(mini, 1), cellColour(1, 1));
  EXPECT_EQ(face(mini, 2), cellColour(2, 0));
  EXPECT_EQ(face(mini, 3), cellColour(3, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mini));
  const QImage picture = mini.grab().toImage();
  ASSERT_EQ(picture.size(), QSize(284, 42));
  const QRect strip = mini.picScroll->geometry();
  // The top left pixel serves as the background colour, so the count is of pixels drawn over it. A
  // strip or label that painted nothing would give 0.
  EXPECT_GT(pixelsNotOf(picture, strip, picture.pixelColor(strip.topLeft())), 20);  // the title's letters
  EXPECT_GT(pixelsNotOf(picture, mini.lblTiempoT->geometry(), picture.pixelColor(mini.lblTiempoT->geometry().topLeft())), 20);

  const QString fullTime = window.lblTiempoT->text();
  const QString miniTime = mini.lblTiempoT->text();
  const double inMini = position();
  // Waiting for 3 more seconds and a new mini text gives the full player's label time to change,
  // so finding it unchanged means something.
  ASSERT_TRUE(waitFor([&] { return position() >= inMini + 3 && mini.lblTiempoT->text() != miniTime; }));
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_EQ(window.lblTiempoT->text(), fullTime);

  mini.move(300, 220);
  clickButton(mini, 5);
  EXPECT_FALSE(tags::mStart().MiniMode);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(mini.isVisible());
  EXPECT_EQ(window.pos(), QPoint(300, 220));
  EXPECT_EQ(window.picScroll->title(), QStringLiteral("Three"));
  // The label shows whole seconds, so one second is allowed for. With inMini at 2.4 the track has
  // passed 5.4, the label reads at least 00:05, and 4.4 is asked for.
  EXPECT_GE(player::clockSeconds(window.lblTiempoT->text()), inMini + 2);
  const QString backTime = window.lblTiempoT->text();
  // One correct text could have been written by the switch itself; a second, different one shows
  // the full label ticking again.
  ASSERT_TRUE(waitFor([&] { return window.lblTiempoT->text() != backTime; }));
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
}

// The four lines fall due at 2, 4, 6 and 8 seconds, well inside the 20 second song. LyricsIndex
// counts the lines reached, so 4 means the last one is out, while FocusLine counts from 0 and
// stands at 3.
TEST_F(PlayerTest, LyricsFollowTheTimeInMiniMode) {
  tags::frmLyrics& view = withLyricSong(20, QStringLiteral("[00:02]one\r[00:04]two\r[00:06]three\r[00:08]four"));
  window_->Show_Mini_Player();
  clickEntry(0);
  ASSERT_TRUE(waitFor([&] { return window_->LyricsIndex == 4; }));
  EXPECT_EQ(view.FocusLine, 3);
  QTest::keyClick(window_, Qt::Key_V);
}

TEST_F(PlayerTest, TheStripIsDraggedByItsBackdropTimeAndTitle) {
  player::frmMini& mini = player::MiniPlayer();
  mini.move(100, 100);
  mini.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mini));
  // The casts give the list one element type. The three surfaces take turns on the same window, so
  // each drag starts from where the last one ended.
  for (QWidget* surface : {static_cast<QWidget*>(mini.picMini), static_cast<QWidget*>(mini.lblTiempoT),
                           static_cast<QWidget*>(mini.picScroll)}) {
    const QPoint start = mini.pos();
    const QPoint grip(3, 3);
    QTest::mousePress(surface, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(mini.dragging());
    QTest::mouseMove(surface, grip + QPoint(20, 10));
    // The point is relative to the surface, which has moved with the window by now. The window
    // must stay where the move put it, so the release adds no step of its own.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, grip + QPoint(20, 10));
    EXPECT_FALSE(mini.dragging());
    EXPECT_EQ(mini.pos(), start + QPoint(20, 10)) << surface->metaObject()->className();
  }
  // A right press drags nothing.
  const QPoint start = mini.pos();
  QTest::mousePress(mini.picMini, Qt::RightButton, {}, QPoint(3, 3));
  QTest::mouseMove(mini.picMini, QPoint(30, 30));
  QTest::mouseRelease(mini.picMini, Qt::RightButton, {}, QPoint(30, 30));
  EXPECT_EQ(mini.pos(), start);
}

}  // namespace
}  // namespace player_test
