// The karaoke words window as its user meets it: the load, the size buttons and menu items, the
// shaped modes, full screen, the keys, the pop-up menu, dragging and the on-top choice.

#include "platform/forms/dialog_service.h"
#include "tests/karaoke/karaoke_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace karaoke_testing {
namespace {

using karaoke::frmWordsFullScreen;
using karaoke::KaraokeWords;

const QPoint kModeTwoPlace(458, 167);

class WordsWindow : public KaraokeTest {
 protected:
  void showSizeButtons() { QTest::keyClick(&window(), Qt::Key_F4); }

  std::vector<QPushButton*> fiveSizeButtons() {
    frmWordsFullScreen& form = window();
    return {form.cmd560_160, form.cmd320_240, form.cmd480_360, form.cmd640_480, form.cmd800_600};
  }
};

TEST_F(WordsWindow, LoadsHiddenInModeTwoAtItsPlaceOnTop) {
  ASSERT_FALSE(karaoke::WordsFullScreenWindowExists());
  const frmWordsFullScreen& form = window();
  const karaoke::KaraokeWordsState& state = KaraokeWords();

  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.geometry(), QRect(kModeTwoPlace, QSize(480, 360)));
  EXPECT_EQ(state.SizeMode, 2);
  EXPECT_EQ(state.FullScreen, 0);
  EXPECT_EQ(state.WordsWindowOpen, -1);
  EXPECT_TRUE(form.onTop());
  EXPECT_TRUE(form.mask().isEmpty());
  EXPECT_EQ(form.ClientWidthPx, 480);
  EXPECT_EQ(form.backBuffer().size(), QSize(form.ClientWidthPx, form.ClientHeightPx));
  EXPECT_EQ(state.SungColor, 0x000000FFU);
  EXPECT_EQ(state.WordsBackColor, 0x00EBCE87U);
  EXPECT_EQ(state.PreviewColor, 0x00FFFFFFU);
  EXPECT_EQ(state.CurrentPairColor, 0U) << "black is a colour of its own";
  EXPECT_EQ(form.backBuffer().pixel(5, 5), qRgb(135, 206, 235));
  EXPECT_TRUE(form.cmdMoveForm->isVisibleTo(&form));
  for (QPushButton* button : {form.cmd560_160, form.cmdHideControls, form.cmdFin640x480, form.cmdFun800x600}) {
    EXPECT_FALSE(button->isVisibleTo(&form)) << button->text().toStdString();
  }
}

TEST_F(WordsWindow, ALoadAfterAHoleModeEndsInModeTwoWithoutAHole) {
  KaraokeWords().SizeMode = 9;
  KaraokeWords().SavedTop = 30;
  KaraokeWords().SavedLeft = 20;
  const frmWordsFullScreen& form = window();
  EXPECT_EQ(KaraokeWords().SizeMode, 2);
  EXPECT_EQ(form.pos(), kModeTwoPlace);
  EXPECT_TRUE(form.mask().isEmpty());
}

struct SizeCase {
  int button;  // index into the five size buttons
  std::int32_t mode;
  QSize size;
};

class SizeButtons : public WordsWindow, public testing::WithParamInterface<SizeCase> {};

TEST_P(SizeButtons, GiveTheirSizeAtTheSavedPlace) {
  frmWordsFullScreen& form = window();
  KaraokeWords().SavedLeft = 40;
  KaraokeWords().SavedTop = 30;
  form.mnuOnTopNever_Click();
  showSizeButtons();
  QTest::mouseClick(fiveSizeButtons()[static_cast<std::size_t>(GetParam().button)], Qt::LeftButton);

  EXPECT_EQ(KaraokeWords().SizeMode, GetParam().mode);
  EXPECT_EQ(form.size(), GetParam().size);
  EXPECT_EQ(form.pos(), GetParam().mode == 2 ? kModeTwoPlace : QPoint(40, 30));
  EXPECT_TRUE(form.onTop()) << "every size change ends on top";
  EXPECT_EQ(form.ClientWidthPx, GetParam().size.width());
  EXPECT_EQ(form.backBuffer().size(), QSize(form.ClientWidthPx, form.ClientHeightPx));
}

INSTANTIATE_TEST_SUITE_P(Table, SizeButtons,
                         testing::Values(SizeCase{0, 0, {558, 168}}, SizeCase{1, 1, {320, 240}},
                                         SizeCase{2, 2, {480, 360}}, SizeCase{3, 3, {640, 480}},
                                         SizeCase{4, 4, {800, 600}}));

TEST_F(WordsWindow, MenuItemsPressTheirButtons) {
  frmWordsFullScreen& form = window();
  const std::vector<std::pair<void (frmWordsFullScreen::*)(), std::int32_t>> items = {
      {&frmWordsFullScreen::mnuKaraokeWindowsize_default_Click, 0},
      {&frmWordsFullScreen::mnuKaraokeWindowsize_320_240_Click, 1},
      {&frmWordsFullScreen::mnuKaraokeWindowsize_480_360_Click, 2},
      {&frmWordsFullScreen::mnuKaraokeWindowsize_640_480_Click, 3},
      {&frmWordsFullScreen::mnuKaraokeWindowsize_800_600_Click, 4},
      {&frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_649_480_Click, 8},
      {&frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_800_600_Click, 9},
  };
  for (const auto& [item, mode] : items) {
    (form.*item)();
    EXPECT_EQ(KaraokeWords().SizeMode, mode);
  }
  EXPECT_EQ(form.mnuKaraokeWindowsize_default->text(), QStringLiteral("default 558x168"));
  EXPECT_EQ(form.cmd560_160->toolTip(), QStringLiteral("Window size: 560x160"));
}

TEST_F(WordsWindow, HoleModesCutARoundedHoleThatTheNextModeCloses) {
  frmWordsFullScreen& form = window();
  form.mnu_Fun_KaraokeWindowsize_649_480_Click();
  EXPECT_EQ(form.size(), QSize(640, 480));
  EXPECT_TRUE(form.mask().contains(QPoint(10, 10)));
  EXPECT_FALSE(form.mask().contains(QPoint(320, 240))) << "the hole's middle";
  EXPECT_FALSE(form.mask().contains(QPoint(162, 240))) << "inside the hole's left edge";
  EXPECT_TRUE(form.mask().contains(QPoint(158, 240))) << "outside the hole's left edge";
  EXPECT_TRUE(form.mask().contains(QPoint(161, 121))) << "a rounded corner keeps the window there";

  form.mnu_Fun_KaraokeWindowsize_800_600_Click();
  EXPECT_FALSE(form.mask().contains(QPoint(400, 350)));
  EXPECT_TRUE(form.mask().contains(QPoint(400, 150)));

  showSizeButtons();
  QTest::mouseClick(form.cmd640_480, Qt::LeftButton);
  EXPECT_TRUE(form.mask().isEmpty()) << "the plain mode shows the whole window";
}

TEST_F(WordsWindow, AnUnknownHoleShapeIsReportedAndChangesNothing) {
  frmWordsFullScreen& form = window();
  form.mnu_Fun_KaraokeWindowsize_649_480_Click();
  const QRegion before = form.mask();
  dialogs_->answerMessage();
  EXPECT_FALSE(form.MakeWindowHole(QStringLiteral("roundrect"), {0, 0, 100, 100, 10, 10}));
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Unknown Shape!!"));
  EXPECT_EQ(dialogs_->messages()[0].style, forms::vbOKOnly);
  EXPECT_EQ(form.mask(), before);

  EXPECT_TRUE(form.MakeWindowHole(QStringLiteral("Elliptic"), {100, 100, 300, 200, 0, 0}));
  EXPECT_FALSE(form.mask().contains(QPoint(200, 150)));
  EXPECT_TRUE(form.mask().contains(QPoint(102, 102))) << "outside the ellipse";
}

TEST_F(WordsWindow, F3HidesTheControlsAndF4ShowsThemButMoveMe) {
  frmWordsFullScreen& form = window();
  const std::vector<QPushButton*> keyed = {form.cmd560_160, form.cmd320_240,  form.cmd480_360,
                                           form.cmd640_480, form.cmd800_600, form.cmdHideControls};
  QTest::keyClick(&form, Qt::Key_F4);
  for (QPushButton* button : keyed) EXPECT_TRUE(button->isVisibleTo(&form)) << button->text().toStdString();
  EXPECT_FALSE(form.cmdMoveForm->isVisibleTo(&form));
  EXPECT_FALSE(form.cmdFin640x480->isVisibleTo(&form)) << "no key shows the hole modes";

  QTest::keyClick(&form, Qt::Key_F3);
  for (QPushButton* button : keyed) EXPECT_FALSE(button->isVisibleTo(&form)) << button->text().toStdString();
  QTest::keyClick(&form, Qt::Key_F4);
  QTest::keyClick(&form, Qt::Key_A);
  EXPECT_TRUE(form.cmd320_240->isVisibleTo(&form)) << "other keys do nothing";
  EXPECT_TRUE(karaoke::WordsFullScreenWindowExists());
}

TEST_F(WordsWindow, EscUnloadsAndKeepsThePlace) {
  frmWordsFullScreen& form = window();
  form.move(70, 80);
  QTest::keyClick(&form, Qt::Key_Escape);

  EXPECT_FALSE(karaoke::WordsFullScreenWindowExists());
  EXPECT_EQ(KaraokeWords().SavedLeft, 70);
  EXPECT_EQ(KaraokeWords().SavedTop, 80);
  EXPECT_EQ(KaraokeWords().WordsWindowOpen, 0);
  EXPECT_EQ(KaraokeWords().FullScreen, 0);
  runDeferredDeletes();
  EXPECT_FALSE(karaoke::WordsFullScreenWindowExists());
  window();
  EXPECT_EQ(KaraokeWords().WordsWindowOpen, -1) << "the next use loads a fresh window";
}

TEST_F(WordsWindow, TheRightButtonOffersCloseWhichKeepsPlaceAndSize) {
  frmWordsFullScreen& form = window();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.mnuKaraokeWindowsize_640_480_Click();
  form.move(25, 35);
  QWidget* client = form.childAt(300, 300);
  ASSERT_NE(client, nullptr);
  QTest::mouseClick(client, Qt::RightButton, {}, client->mapFrom(&form, QPoint(300, 300)));

  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(popup, form.mnuKaraokeWindowsize);
  QStringList shown;
  for (const QAction* item : popup->actions()) {
    if (item->isVisible()) shown << item->text();
  }
  EXPECT_EQ(shown, QStringList{QStringLiteral("Close")});
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(form.mnuCloseKaraokeWindow).center());

  EXPECT_FALSE(karaoke::WordsFullScreenWindowExists());
  EXPECT_EQ(KaraokeWords().SavedLeft, 25);
  EXPECT_EQ(KaraokeWords().SavedTop, 35);
  EXPECT_EQ(KaraokeWords().SavedWidth, 640);
  EXPECT_EQ(KaraokeWords().SavedHeight, 480);
}

TEST_F(WordsWindow, OnTopTicksFollowTheChoiceUntilTheNextSizeChange) {
  frmWordsFullScreen& form = window();
  EXPECT_TRUE(form.mnuOnTopAlways->isChecked());
  EXPECT_FALSE(form.mnuOnTopNever->isChecked());

  form.mnuOnTopNever_Click();
  EXPECT_FALSE(form.onTop());
  EXPECT_FALSE(form.mnuOnTopAlways->isChecked());
  EXPECT_TRUE(form.mnuOnTopNever->isChecked());

  form.mnuOnTopAlways_Click();
  EXPECT_TRUE(form.onTop());
  EXPECT_TRUE(form.mnuOnTopAlways->isChecked());
  EXPECT_FALSE(form.mnuOnTopNever->isChecked());

  form.mnuOnTopNever_Click();
  form.mnuKaraokeWindowsize_320_240_Click();
  EXPECT_TRUE(form.onTop());
}

TEST_F(WordsWindow, DraggingTheWindowShowsItsPlaceAndKeepsIt) {
  frmWordsFullScreen& form = window();
  form.mnuKaraokeWindowsize_320_240_Click();
  QWidget* client = form.childAt(150, 150);
  ASSERT_NE(client, nullptr);
  const QPoint start = form.pos();

  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(form.lblTop->isVisibleTo(&form));
  EXPECT_TRUE(form.lblHeightText->isVisibleTo(&form));
  EXPECT_TRUE(form.tmrMouseDown->isActive());
  QTest::mouseMove(client, QPoint(150, 130));
  form.tmrMouseDown_Timer();
  EXPECT_EQ(form.cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(form.lblLeft->text(), QString::number(start.x() + 50));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(150, 130));

  EXPECT_EQ(form.pos(), start + QPoint(50, 30));
  EXPECT_EQ(KaraokeWords().SavedLeft, start.x() + 50);
  EXPECT_EQ(KaraokeWords().SavedTop, start.y() + 30);
  EXPECT_EQ(form.lblTop->text(), QString::number(start.y() + 30));
  EXPECT_EQ(form.lblWidth->text(), QString::number(form.ClientWidthPx));
  EXPECT_FALSE(form.lblTop->isVisibleTo(&form));
  EXPECT_FALSE(form.tmrMouseDown->isActive());
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WordsWindow, MoveMeMovesWithoutLabelsOrKeepingThePlace) {
  frmWordsFullScreen& form = window();
  const QPoint start = form.pos();
  QTest::mousePress(form.cmdMoveForm, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(form.lblTop->isVisibleTo(&form));
  QTest::mouseMove(form.cmdMoveForm, QPoint(25, 45));
  QTest::mouseRelease(form.cmdMoveForm, Qt::LeftButton, {}, QPoint(25, 45));

  EXPECT_EQ(form.pos(), start + QPoint(20, 40));
  EXPECT_EQ(KaraokeWords().SavedLeft, 0);
  EXPECT_EQ(KaraokeWords().SavedTop, 0);
}

TEST_F(WordsWindow, FullScreenCoversTheScreenWithTheTimesAtTheBottom) {
  frmWordsFullScreen& form = window();
  fillLines({"one", "two", "three", "four"}, 0);
  showSizeButtons();
  form.setPlayPosition(QStringLiteral("0:12"));
  EXPECT_EQ(form.cmdPlayPositionScreen->text(), QStringLiteral("time")) << "mirrored only in full screen";
  form.GoFullScreen();

  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_EQ(form.geometry(), QRect(QPoint(0, 0), screen));
  EXPECT_EQ(KaraokeWords().FullScreen, -1);
  EXPECT_EQ(KaraokeWords().SizeMode, 2) << "full screen keeps the size mode";
  EXPECT_EQ(KaraokeWords().ScreenWidthPixels, screen.width());
  EXPECT_EQ(KaraokeWords().ScreenHeightPixels, screen.height());
  EXPECT_EQ(form.WordsFont.Height, 100);
  for (QPushButton* button : {form.cmd560_160, form.cmd320_240, form.cmd480_360, form.cmd640_480,
                              form.cmdHideControls, form.cmdMoveForm}) {
    EXPECT_FALSE(button->isVisibleTo(&form)) << button->text().toStdString();
  }
  EXPECT_TRUE(form.cmd800_600->isVisibleTo(&form)) << "800x600 keeps its state";
  const QFrame* times = form.fraFullScreenTimers;
  EXPECT_TRUE(times->isVisibleTo(&form));
  EXPECT_EQ(times->y() + times->height(), form.ClientHeightPx);
  EXPECT_EQ(times->x(), (form.ClientWidthPx - times->width()) / 2);
  EXPECT_EQ(form.cmdPlayPositionScreen->text(), QStringLiteral("0:12"));
  form.setPlayPosition(QStringLiteral("0:13"));
  EXPECT_EQ(form.cmdPlayPositionScreen->text(), QStringLiteral("0:13"));

  // A drag in full screen shows the place but does not keep it.
  QWidget* client = form.childAt(400, 200);
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(client, QPoint(20, 20));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(form.lblLeft->text(), QStringLiteral("10"));
  EXPECT_EQ(KaraokeWords().SavedLeft, 0);
}

TEST_F(WordsWindow, ADoubleClickHidesTheWindowWhichStaysLoaded) {
  frmWordsFullScreen& form = window();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* client = form.childAt(300, 300);
  QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(20, 200));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(20, 200));
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(karaoke::WordsFullScreenWindowExists());
  EXPECT_EQ(KaraokeWords().WordsWindowOpen, -1);
}

}  // namespace
}  // namespace karaoke_testing
