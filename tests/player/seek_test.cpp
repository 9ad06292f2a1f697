// Seeking: five-second skips, the position knob, and the intro mode's ten-second steps.

#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace player_test {
namespace {

using tags::kPaused;
using tags::kPlaying;

TEST_F(PlayerTest, FiveSecondSkipsStopAtBothEnds) {
  player::Jukora& window = withPlayList(20);
  clickEntry(0);
  const double duration = window.PlayerPos->Duration();
  // Three seconds before the end, a skip of 5 would overshoot by 2, and must land on the duration
  // exactly.
  ASSERT_TRUE(window.PlayerPos->CurrentPosition(duration - 3));
  QTest::keyClicks(&window, QStringLiteral("d"));
  EXPECT_DOUBLE_EQ(position(), duration);

  // The file now stands at its end, so it is started afresh before the backward skips.
  clickEntry(0);
  ASSERT_TRUE(window.PlayerPos->CurrentPosition(10));
  QTest::keyClicks(&window, QStringLiteral("A"));
  EXPECT_NEAR(position(), 5, 0.5);
  // 2 - 5 would be -3, so the skip is held at the start. The limit of 0.5 allows for what plays
  // before the reading.
  ASSERT_TRUE(window.PlayerPos->CurrentPosition(2));
  QTest::keyClicks(&window, QStringLiteral("a"));
  EXPECT_LT(position(), 0.5);
}

TEST_F(PlayerTest, SkipsWaitWhilePaused) {
  player::Jukora& window = withPlayList(20);
  clickEntry(0);
  ASSERT_TRUE(window.PlayerPos->CurrentPosition(10));
  QTest::keyClick(&window, Qt::Key_C);
  // Read after the pause, so the exact comparison holds: nothing moves the position but a skip
  // that should have waited.
  const double pausedAt = position();
  QTest::keyClicks(&window, QStringLiteral("d"));
  EXPECT_DOUBLE_EQ(position(), pausedAt);
}

TEST_F(PlayerTest, TheKnobSeeksWhereItIsLetGo) {
  player::Jukora& window = withPlayList(20);
  clickEntry(0);
  // Waits until the knob has left column 1, so that the play timer is known to be moving it before
  // the drag takes over.
  ASSERT_TRUE(waitFor([&] { return window.positionKnobLeft() > 1; }));
  const double duration = window.PlayerPos->Duration();

  // Dragged to the far end: the play timer leaves the knob where the mouse holds it.
  window.SliderReproduccioN_Down(4);
  window.SliderReproduccioN_Move(500);
  // The knob's left edge runs from 1 to 129, and a pull far beyond either end stops there.
  EXPECT_EQ(window.positionKnobLeft(), 129);
  // Long enough for the play timer to run while the knob is held; a timer that ignored the drag
  // would pull it back.
  QTest::qWait(300);
  EXPECT_EQ(window.positionKnobLeft(), 129);
  window.SliderReproduccioN_Up(500);
  EXPECT_NEAR(position(), duration, 0.001);

  clickEntry(0);
  ASSERT_TRUE(waitFor([&] { return position() >= 5; }));
  window.SliderReproduccioN_Down(4);
  window.SliderReproduccioN_Move(-500);
  EXPECT_EQ(window.positionKnobLeft(), 1);
  window.SliderReproduccioN_Up(-500);
  EXPECT_LT(position(), 0.5);

  // Half way along, let go while paused: the file resumes from there.
  QTest::keyClick(&window, Qt::Key_C);
  window.SliderReproduccioN_Down(4);
  // The x is relative to the knob, which was gripped at 4, so the new left edge is left + x - 4.
  // From column 1 this passes 68, and 1 + 68 - 4 = 65.
  window.SliderReproduccioN_Move(static_cast<float>(4 + 64 - window.positionKnobLeft() + 1));
  EXPECT_EQ(window.positionKnobLeft(), 65);
  // The seek follows the knob's place: (65 - 1) / (129 - 1) is one half, hence half the duration.
  // It also ends the pause.
  window.SliderReproduccioN_Up(0);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_NEAR(position(), duration / 2, 0.5);
}

TEST_F(PlayerTest, IntroModePlaysTheFirstTenSecondsOfEachEntry) {
  player::Jukora& window = withPlayList(30);
  QTest::keyClick(&window, Qt::Key_I);
  ASSERT_TRUE(window.introMode());
  // Ten ticks come quickly; the device plays faster than real time as well.
  window.Timer_Intro->setInterval(20);
  clickEntry(0);
  ASSERT_TRUE(waitFor([&] { return window.ListaRep->currentRow() == 1; }));
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);

  // With repeat on, the end of the intro goes back to the start of the same entry instead of on to
  // the next.
  QTest::keyClick(&window, Qt::Key_R);
  ASSERT_TRUE(waitFor([&] { return position() >= 0.5; }));
  // A position past 0.5 and then below 0.3 can only come from a jump back. The lower limit shuts
  // out the -1 of a player without a file.
  ASSERT_TRUE(waitFor([&] { return position() >= 0 && position() < 0.3; }));
  EXPECT_EQ(window.ListaRep->currentRow(), 1);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);

  QTest::keyClick(&window, Qt::Key_C);
  EXPECT_EQ(window.PlayerIsPlaying, kPaused);
  EXPECT_FALSE(window.Timer_Intro->isActive());
  QTest::keyClick(&window, Qt::Key_I);
  EXPECT_FALSE(window.introMode());
}

TEST_F(PlayerTest, IntroCountsOnlyWhileAFilePlays) {
  player::Jukora& window = withPlayList(30);
  QTest::keyClick(&window, Qt::Key_I);
  ASSERT_TRUE(window.introMode());
  EXPECT_FALSE(window.Timer_Intro->isActive()) << "stopped: the intro starts nothing";
  EXPECT_EQ(window.PlayerIsPlaying, tags::kStopped);

  clickEntry(0);
  EXPECT_TRUE(window.Timer_Intro->isActive());
  QTest::keyClick(&window, Qt::Key_C);
  QTest::keyClick(&window, Qt::Key_I);
  QTest::keyClick(&window, Qt::Key_I);
  ASSERT_TRUE(window.introMode());
  EXPECT_FALSE(window.Timer_Intro->isActive()) << "paused";
  // The mode was switched on during the pause, so it falls to the resume to start the timer.
  QTest::keyClick(&window, Qt::Key_C);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_TRUE(window.Timer_Intro->isActive()) << "resumed";

  QTest::keyClick(&window, Qt::Key_V);
  QTest::keyClick(&window, Qt::Key_I);
  QTest::keyClick(&window, Qt::Key_I);
  EXPECT_FALSE(window.Timer_Intro->isActive()) << "stopped again";
}

}  // namespace
}  // namespace player_test
