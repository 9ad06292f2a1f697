// The press-and-release gesture on a slider, driven by real mouse events.

#include "common/slider_gesture.h"
#include "tests/support/slider_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SliderGesture : public testing::Test {
 protected:
  SliderGesture() {
    slider_.setRange(0, 180);
    slider_.resize(400, 30);
    slider_.show();
    common::onSliderPressAndRelease(
        &slider_, [this] { seen_.push_back("press at " + std::to_string(slider_.value())); },
        [this] { seen_.push_back("release at " + std::to_string(slider_.value())); });
  }

  QSlider slider_{Qt::Horizontal};
  std::vector<std::string> seen_;
};

TEST_F(SliderGesture, AClickOnTheGrooveIsAPressAndAReleaseAfterTheSliderMoved) {
  testing_support::clickGrooveBeyondThumb(&slider_);
  EXPECT_EQ(seen_, (std::vector<std::string>{"press at 0", "release at 10"})) << "one page toward the click";
}

TEST_F(SliderGesture, ADragOfTheThumbReleasesWhereTheThumbWasLeft) {
  testing_support::dragThumbTo(&slider_, 95);
  ASSERT_EQ(seen_.size(), 2U);
  EXPECT_EQ(seen_[0], "press at 0");
  EXPECT_EQ(slider_.value(), 95);
  EXPECT_EQ(seen_[1], "release at 95");
}

TEST_F(SliderGesture, ADoubleClickIsTwoGestures) {
  const QPoint grooveEnd(slider_.width() - 5, slider_.height() / 2);
  QTest::mouseClick(&slider_, Qt::LeftButton, Qt::NoModifier, grooveEnd);
  // The second press of a double click comes as an event of its own kind.
  QMouseEvent secondPress(QEvent::MouseButtonDblClick, grooveEnd, slider_.mapToGlobal(grooveEnd), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&slider_, &secondPress);
  QTest::mouseRelease(&slider_, Qt::LeftButton, Qt::NoModifier, grooveEnd);
  EXPECT_EQ(seen_, (std::vector<std::string>{"press at 0", "release at 10", "press at 10", "release at 20"}));
}

TEST_F(SliderGesture, KeysAreNoGesture) {
  QTest::keyClick(&slider_, Qt::Key_Right);
  QTest::keyClick(&slider_, Qt::Key_PageUp);
  EXPECT_GT(slider_.value(), 0);
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
