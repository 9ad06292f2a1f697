#include "platform/forms/window_place.h"
#include "tests/support/widget_places.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct PlaceCase {
  const char* name;
  QSize frame;
  QRect over;
  QRect area;
  QPoint placed;
  QRect owner{};  // the window placed beside, where one is
};

std::string caseName(const testing::TestParamInfo<PlaceCase>& place) { return place.param.name; }

class CentredInside : public testing::TestWithParam<PlaceCase> {};

TEST_P(CentredInside, CentresOnTheOwnerAndKeepsTheWholeFrameInTheArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(forms::centredInside(c.frame, c.over, c.area), c.placed);
}

const QRect kScreen(0, 0, 1280, 800);

INSTANTIATE_TEST_SUITE_P(
    Table, CentredInside,
    testing::Values(PlaceCase{"Centred", {400, 300}, {100, 100, 800, 600}, kScreen, {300, 250}},
                    PlaceCase{"BelowTheScreenGoesUp", {400, 400}, {0, 500, 400, 300}, kScreen, {0, 400}},
                    PlaceCase{"PastTheRightEdgeGoesLeft", {600, 200}, {1000, 0, 280, 200}, kScreen, {680, 0}},
                    PlaceCase{"AboveAndLeftComeIn", {300, 300}, {-200, -100, 100, 100}, kScreen, {0, 0}},
                    PlaceCase{"LargerThanTheScreenKeepsToItsCorner", {1400, 900}, kScreen, kScreen, {0, 0}},
                    PlaceCase{"APanelOnTopIsLeftFree", {600, 780}, kScreen, {0, 30, 1280, 770}, {340, 30}},
                    PlaceCase{"ASecondScreen", {200, 100}, {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}, {2140, 490}}),
    caseName);

class BesideOrOver : public testing::TestWithParam<PlaceCase> {};

TEST_P(BesideOrOver, GoesBesideTheOwnerWhereThereIsRoomElseOverTheCoverAndStaysInTheArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(forms::besideOrOver(c.frame, c.owner, c.over, c.area), c.placed);
}

// A lyrics view of 451 x 370 beside a tag editor of 900 x 520 whose ID3v1 fields it may cover.
INSTANTIATE_TEST_SUITE_P(
    Table, BesideOrOver,
    testing::Values(
        PlaceCase{"RightWhereThereIsRoom", {451, 370}, {110, 150, 300, 200}, kScreen, {700, 100}, {100, 100, 600, 400}},
        PlaceCase{"LeftWhenOnlyTheLeftHasRoom", {451, 370}, {610, 150, 300, 200}, kScreen, {149, 100}, {600, 100, 600, 400}},
        PlaceCase{"OverTheCoverWhenNeitherSideHasRoom", {451, 370}, {205, 190, 520, 230}, kScreen, {205, 190},
                  {190, 140, 900, 520}},
        PlaceCase{"BesideButUpFromTheBottom", {451, 370}, {10, 650, 300, 100}, kScreen, {400, 430}, {0, 600, 400, 200}},
        PlaceCase{"OverTheCoverButUpFromTheBottom", {451, 370}, {390, 700, 520, 230}, kScreen, {390, 430},
                  {380, 400, 900, 400}},
        PlaceCase{"APanelOnTheLeftLeavesNoRoomThere", {451, 300}, {510, 150, 300, 100}, {100, 0, 1180, 800}, {510, 150},
                  {500, 100, 400, 300}},
        PlaceCase{"ASecondScreen", {451, 370}, {1310, 150, 520, 230}, {1280, 0, 1920, 1080}, {2200, 100},
                  {1300, 100, 900, 520}}),
    caseName);

QRect available() { return testing_support::testScreenArea(); }

TEST(PlaceCentred, AWindowOfNoOwnerOrOfAHiddenOneOpensInTheMiddleOfTheScreen) {
  QWidget hiddenOwner;
  for (const QWidget* owner : {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(&hiddenOwner)}) {
    QWidget window;
    window.setFixedSize(500, 300);
    forms::placeCentred(window, owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing_support::expectWhollyOnScreenCentredOn(window, available());
  }
}

TEST(PlaceCentred, AnOwnedWindowOpensOverItsOwnerAndWhollyOnTheScreen) {
  QWidget owner;
  owner.setFixedSize(900, 520);
  owner.move(300, 240);  // its bottom edge near the screen's
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QWidget small(&owner, Qt::Window);
  small.setFixedSize(200, 100);
  forms::placeCentred(small, &owner);
  small.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&small));
  EXPECT_LE((small.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 1);

  QWidget tall(&owner, Qt::Window);
  tall.setFixedSize(450, 700);
  forms::placeCentred(tall, &owner);
  tall.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
  EXPECT_TRUE(available().contains(tall.frameGeometry())) << "title bar and borders included";
  EXPECT_EQ(tall.frameGeometry().center().x(), owner.frameGeometry().center().x()) << "moved up only";
}

}  // namespace
