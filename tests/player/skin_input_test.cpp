// The skin's buttons, knob, thumb and title strip under the mouse, as a user presses, drags and
// releases them: which edge runs each command, which mouse buttons count, and drags that end
// cleanly when their release never comes.

#include "platform/audio/device_choice.h"
#include "player/skin_picture.h"
#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

namespace player_test {
namespace {

// Adds real-time playback, held presses and a record of the unpressed faces to the player fixture.
// Presses and releases are separate here, because the tests ask which of the two runs a command.
class SkinInputTest : public PlayerTest {
 protected:
  // Files play in real time, so that none ends while a test steps through the list.
  SkinInputTest() { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent); }
  ~SkinInputTest() override {
    // The test library remembers held mouse buttons across tests.
    QWidget any;
    // A bare widget takes the release, so it cannot run a player command. The base destructor,
    // which deletes the windows, comes after this.
    QTest::mouseRelease(&any, Qt::LeftButton);
  }

 public:

  // These are public because the gesture lambdas reach them through a SkinInputTest reference, and
  // a derived test class has no protected access that way.
  player::SkinPicture* button(int index) const { return window_->imgNormal[index]; }
  // Compares the picture now shown with the one recorded before the test began, so it reports a
  // change of face and not which face it is.
  bool pressedFace(int index) const { return button(index)->picture() != normalFaces_[index]; }
  void press(int index, Qt::MouseButton mouse = Qt::LeftButton, QPoint at = {4, 4}) {
    QTest::mousePress(button(index), mouse, Qt::NoModifier, at);
  }
  void release(int index, Qt::MouseButton mouse = Qt::LeftButton, QPoint at = {4, 4}) {
    QTest::mouseRelease(button(index), mouse, Qt::NoModifier, at);
  }
  // The point is relative to the surface. When the surface itself moves, as a knob does, the next
  // point counts from its new place.
  void moveOn(QWidget* surface, QPoint at) { QTest::mouseMove(surface, at); }
  int row() const { return window_->ListaRep->currentRow(); }

  // Initialised after the base constructor has made the window and before the test body runs, so
  // these are the faces of untouched buttons.
  std::array<QImage, player::Jukora::kButtonCount> normalFaces_ = [this] {
    std::array<QImage, player::Jukora::kButtonCount> faces;
    for (int i = 0; i < player::Jukora::kButtonCount; ++i) faces[i] = window_->imgNormal[i]->picture();
    return faces;
  }();
};

TEST_F(SkinInputTest, StepButtonsShowThePressAndActOnTheLeftRelease) {
  withPlayList();
  clickEntry(1);
  press(4);
  EXPECT_TRUE(pressedFace(4));
  EXPECT_EQ(row(), 1);
  release(4);
  EXPECT_FALSE(pressedFace(4));
  EXPECT_EQ(row(), 2);
  press(0);
  EXPECT_TRUE(pressedFace(0));
  release(0);
  EXPECT_FALSE(pressedFace(0));
  EXPECT_EQ(row(), 1);
  // A press taken away from the button still steps on its release.
  press(4);
  // The point lies far outside the button. The release still belongs to the button that took the
  // press, so the step runs.
  release(4, Qt::LeftButton, {200, -50});
  EXPECT_EQ(row(), 2);
}

TEST_F(SkinInputTest, OnlyALeftPressAndItsOwnReleaseCount) {
  withPlayList();
  clickEntry(0);
  // The order matters. The fourth gesture leaves button 4 held on purpose, and the fifth releases
  // button 0 meanwhile, which must neither step back nor end that press.
  const struct {
    const char* gesture;
    std::function<void(SkinInputTest&)> act;
  } gestures[] = {
      {"release without a press", [](SkinInputTest& t) { t.release(4); }},
      {"right click", [](SkinInputTest& t) { QTest::mouseClick(t.button(4), Qt::RightButton, {}, {4, 4}); }},
      {"middle click", [](SkinInputTest& t) { QTest::mouseClick(t.button(4), Qt::MiddleButton, {}, {4, 4}); }},
      {"middle release after a left press",
       [](SkinInputTest& t) {
         t.press(4);
         t.release(4, Qt::MiddleButton);
       }},
      {"release on another button", [](SkinInputTest& t) { t.release(0); }},
  };
  for (const auto& g : gestures) {
    g.act(*this);
    EXPECT_EQ(row(), 0) << g.gesture;
  }
  // The left press of the fourth gesture is still held: its own release ends it.
  EXPECT_TRUE(pressedFace(4));
  // One step from row 0 to row 1 shows that the five gestures left no further step waiting.
  release(4);
  EXPECT_EQ(row(), 1);
  EXPECT_FALSE(pressedFace(4));

  QTest::mouseClick(button(6), Qt::RightButton, {}, {4, 4});
  QTest::mouseClick(button(6), Qt::MiddleButton, {}, {4, 4});
  EXPECT_FALSE(window_->muteMode());
}

// These buttons act on the way down, unlike the step buttons. The state is therefore read both
// after the press and after the release, where a second action would undo the first.
TEST_F(SkinInputTest, TransportAndModeButtonsActOnThePress) {
  withPlayList(20);
  clickEntry(0);
  press(2);
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kPaused);
  release(2);
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kPaused);
  QTest::mouseClick(button(1), Qt::LeftButton, {}, {4, 4});
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kPlaying);
  QTest::mouseClick(button(3), Qt::LeftButton, {}, {4, 4});
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kStopped);

  press(6);
  EXPECT_TRUE(window_->muteMode());
  release(6);
  EXPECT_TRUE(window_->muteMode());
  // A quick second click comes as a double click; it is a press all the same.
  QTest::mouseDClick(button(6), Qt::LeftButton, {}, {4, 4});
  release(6);
  EXPECT_FALSE(window_->muteMode());
  QTest::mouseClick(button(5), Qt::LeftButton, {}, {4, 4});
  QTest::mouseClick(button(7), Qt::LeftButton, {}, {4, 4});
  EXPECT_TRUE(window_->introMode());
  EXPECT_TRUE(window_->repeatMode());

  // Random order and the album steps show their face and change nothing else.
  for (const int index : {8, 9, 11, 13}) {
    press(index);
    // Button 8 keeps its normal face while held; 9, 11 and 13 change theirs.
    EXPECT_EQ(pressedFace(index), index != 8) << index;
    release(index);
    EXPECT_FALSE(pressedFace(index)) << index;
  }
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kStopped);
}

TEST_F(SkinInputTest, TheKnobFollowsTheDragAndTheTitleComesBackOnItsRelease) {
  tags::mStart().TitleText = QStringLiteral("Song");
  // Puts a title on the strip first, so that its disappearance during the drag and its return
  // afterwards can be seen.
  window_->Scroll_Text(tags::mStart().TitleText, window_->picScroll);
  player::SkinPicture* knob = button(16);
  QTest::mousePress(knob, Qt::RightButton, {}, {4, 4});
  moveOn(knob, {4, 30});
  QTest::mouseRelease(knob, Qt::RightButton, {}, {4, 30});
  // A new window has its volume knob at 1, the start for the sums below.
  EXPECT_EQ(window_->volumeKnobTop(), 1);  // no drag, nothing moves

  press(16);
  EXPECT_TRUE(pressedFace(16));
  moveOn(knob, {4, 24});  // the pointer on the knob moved 20 pixels down
  // The knob moves by the distance from its grip: 1 + 24 - 4 = 21. As it follows the pointer, the
  // next move is counted from there.
  EXPECT_EQ(window_->volumeKnobTop(), 21);
  // 21 / 89 is 23.6 %, rounded to 24, and each percent takes off 50. The lower end, 100 %, gives
  // -5000.
  EXPECT_EQ(window_->VolumeNActuaL, -1200);  // 21 of 89 is 24 %
  EXPECT_TRUE(window_->picScroll->title().isEmpty());
  moveOn(knob, {4, 200});
  // 21 + 200 - 4 would be 217 and is held at 89; the next move would be 89 - 300 - 4 and is held
  // at 0.
  EXPECT_EQ(window_->volumeKnobTop(), 89);
  EXPECT_EQ(window_->VolumeNActuaL, -5000);
  moveOn(knob, {4, -300});
  EXPECT_EQ(window_->volumeKnobTop(), 0);
  release(16);
  EXPECT_FALSE(pressedFace(16));
  EXPECT_EQ(window_->picScroll->title(), QStringLiteral("Song"));
  moveOn(knob, {4, 40});
  EXPECT_EQ(window_->volumeKnobTop(), 0);
}

// Losing the focus, hiding the window and hiding the track must each finish the drag: normal face,
// title back, knob left where it was. A drag that stayed open would let later mouse moves change
// the volume with no button held.
TEST_F(SkinInputTest, ADragWhoseReleaseNeverComesEndsAsItsReleaseWould) {
  tags::mStart().TitleText = QStringLiteral("Song");
  window_->show();
  QWidget other;
  const struct {
    const char* loss;
    std::function<void()> lose;
    std::function<void()> restore;
  } losses[] = {
      {"another window takes the focus",
       [&] {
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
       },
       [&] { other.hide(); }},
      {"the window hides", [&] { window_->hide(); }, [&] { window_->show(); }},
      {"the track hides", [&] { window_->picSliderVol->hide(); }, [&] { window_->picSliderVol->show(); }},
  };
  for (const auto& l : losses) {
    // The window must be active before the press, or the first loss would have no focus to take
    // away. It also wins the focus back after that loss.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    press(16);
    // Ten pixels below the grip, enough to take the knob off its starting place so that top is a
    // value the later moves could disturb.
    moveOn(button(16), {4, 14});
    const int top = window_->volumeKnobTop();
    EXPECT_GT(top, 1) << l.loss;
    l.lose();
    EXPECT_FALSE(pressedFace(16)) << l.loss;
    EXPECT_EQ(window_->picScroll->title(), QStringLiteral("Song")) << l.loss;
    l.restore();
    // Sent only after the restore, because the knob has to be visible again for a leftover drag to
    // show itself.
    moveOn(button(16), {4, 40});
    EXPECT_EQ(window_->volumeKnobTop(), top) << l.loss << ": the drag is over";
    release(16);  // the late release does nothing more
    EXPECT_EQ(window_->volumeKnobTop(), top) << l.loss;
    // Resets the volume for the next loss, which would otherwise start from where this one left
    // the knob.
    window_->Ajust_Volume(1);
  }
}

TEST_F(SkinInputTest, TheThumbSeeksWhereItIsReleasedOrWhereItWasWhenTheDragWasLost) {
  withPlayList(20);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  clickEntry(0);
  // Paused, the thumb stands still, so the column read below is still right when the move is
  // worked out from it.
  QTest::keyClick(window_, Qt::Key_C);
  ASSERT_EQ(window_->PlayerIsPlaying, tags::kPaused);

  player::SkinPicture* thumb = button(15);
  const int start = window_->positionKnobLeft();
  press(15);
  EXPECT_TRUE(pressedFace(15));
  // The new left edge is start + x - 4, which comes to 65 whatever start was. From column 1 the x
  // is 68.
  moveOn(thumb, {4 + 65 - start, 4});  // the thumb's left edge to column 65: half way
  EXPECT_EQ(window_->positionKnobLeft(), 65);
  release(15);
  EXPECT_FALSE(pressedFace(15));
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kPlaying);  // the seek resumes a paused file
  // Half of 20 seconds is 10. The upper limit leaves room for what plays on after the seek.
  EXPECT_GE(position(), 10);
  EXPECT_LT(position(), 12);

  QTest::keyClick(window_, Qt::Key_C);
  press(15);
  // From column 65 this is x = -60, and 65 - 60 - 4 = 1, the start of the track.
  moveOn(thumb, {4 + 1 - window_->positionKnobLeft(), 4});
  EXPECT_EQ(window_->positionKnobLeft(), 1);
  // No release is sent. Hiding the window ends the drag, and the seek goes to where the thumb
  // stood, just as a release would have done, including the resume.
  window_->hide();
  EXPECT_FALSE(pressedFace(15));
  EXPECT_EQ(window_->PlayerIsPlaying, tags::kPlaying);
  EXPECT_LT(position(), 2);
}

TEST_F(SkinInputTest, HideAndCloseActOnTheirRelease) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  tags::frmLyrics& view = tags::LyricsView(window_);
  view.show();
  tags::mStart().LyricsWindowOpen = false;  // as if the view were not open

  // With the mini player standing in, button 12 must leave the window alone. The view, though
  // visible, stays too, because its flag says it is not open.
  tags::mStart().MiniMode = true;
  QTest::mouseClick(button(12), Qt::LeftButton, {}, {4, 4});
  EXPECT_TRUE(window_->isVisible()) << "the mini player stands in for the window";
  EXPECT_TRUE(view.isVisible()) << "the lyrics view is not counted open";

  tags::mStart().MiniMode = false;
  tags::mStart().LyricsWindowOpen = true;
  press(12);
  EXPECT_TRUE(window_->isVisible());
  release(12);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(view.isVisible());
  EXPECT_FALSE(pressedFace(12));

  window_->show();
  // Turns null by itself when the window is destroyed, whereas window_ would go on pointing at
  // freed memory.
  QPointer<player::Jukora> window(window_);
  press(14);
  EXPECT_TRUE(window_->isVisible());
  release(14);
  // Deferred deletes wait for an event loop that a test body does not run, so they are sent
  // explicitly. After this line window_ must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(player::LoadedJukora(), nullptr);
}

TEST_F(SkinInputTest, TheTitleStripDragsTheWindowAndAClickHoldsAScrollingTitle) {
  window_->move(100, 100);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  player::TitleStrip* strip = window_->picScroll;
  const QPoint before = window_->pos();
  QTest::mousePress(strip, Qt::LeftButton, {}, {20, 6});
  QTest::mouseMove(strip, {20 + 37, 6 + 15});
  // The same point on the strip as at the press: the window has followed by (37, 15), so the
  // pointer is over its old grip again.
  QTest::mouseRelease(strip, Qt::LeftButton, {}, {20, 6});
  // Polled, because the window system may apply a move later than it was asked for.
  EXPECT_TRUE(waitFor([&] { return window_->pos() == before + QPoint(37, 15); })) << window_->pos().x();

  tags::mStart().TitleText = QStringLiteral("A title far too long for the strip, so it has to move along");
  window_->Scroll_Text(tags::mStart().TitleText, strip);
  ASSERT_TRUE(window_->Timer_Texto->isActive());
  EXPECT_FALSE(strip->title().isEmpty());
  const QPoint placed = window_->pos();
  QTest::mousePress(strip, Qt::LeftButton, {}, {20, 6});
  // One pixel each way stays below what counts as a drag, so the release holds the title and the
  // window keeps its place.
  QTest::mouseMove(strip, {21, 7});  // a hand's tremble is still a click
  QTest::mouseRelease(strip, Qt::LeftButton, {}, {21, 7});
  EXPECT_FALSE(window_->Timer_Texto->isActive());
  EXPECT_EQ(window_->pos(), placed);
  QTest::mouseClick(strip, Qt::LeftButton, {}, {20, 6});
  EXPECT_TRUE(window_->Timer_Texto->isActive());
  QTest::mouseClick(strip, Qt::RightButton, {}, {20, 6});
  EXPECT_TRUE(window_->Timer_Texto->isActive());
  // A drag is not a click.
  QTest::mousePress(strip, Qt::LeftButton, {}, {20, 6});
  // Twenty pixels do count as a drag. The title is scrolling at this point, so a release wrongly
  // taken for a click would stop the timer.
  QTest::mouseMove(strip, {40, 6});
  QTest::mouseRelease(strip, Qt::LeftButton, {}, {20, 6});
  EXPECT_TRUE(window_->Timer_Texto->isActive());

  tags::mStart().TitleText = QStringLiteral("Short");
  window_->Scroll_Text(tags::mStart().TitleText, strip);
  // A title that fits has nothing to scroll, so the click must not start the timer.
  QTest::mouseClick(strip, Qt::LeftButton, {}, {20, 6});
  EXPECT_FALSE(window_->Timer_Texto->isActive());
}

TEST_F(SkinInputTest, ADoubleClickOnTheTitleLabelLetsNewTitlesIn) {
  window_->bolToyBuscando = true;
  QTest::mouseDClick(window_->lblTrackRuta, Qt::LeftButton);
  EXPECT_FALSE(window_->bolToyBuscando);
  // The second double click shows that the flag is cleared and not toggled; a toggle would set it
  // again.
  QTest::mouseDClick(window_->lblTrackRuta, Qt::LeftButton);
  EXPECT_FALSE(window_->bolToyBuscando);
}

}  // namespace
}  // namespace player_test
