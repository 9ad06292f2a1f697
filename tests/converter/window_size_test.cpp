// The window keeps one size that fits a 1280 x 800 screen, and no control moves when a song with
// long instrument names is played: the names are cut in their strips, whole in the tooltips.

#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "tests/converter/window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using window_testing::SongWindowTest;

constexpr QSize kScreen(1280, 800);
// What a desktop takes of the screen's height: the title bar and a panel.
constexpr int kDesktopRoom = 64;

// Every control on show, by object address, with its place in the window.
std::map<const QWidget*, QRect> placesOf(const QWidget& window) {
  std::map<const QWidget*, QRect> places;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (child->isVisible()) places[child] = QRect(child->mapTo(&window, QPoint(0, 0)), child->size());
  }
  return places;
}

std::string describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string describe(const QWidget& control) {
  const auto* label = qobject_cast<const QLabel*>(&control);
  const auto* button = qobject_cast<const QAbstractButton*>(&control);
  const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
  return std::string(control.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// Controls that stick out of the window are cut off where the user cannot reach them.
void expectInside(const QWidget& window, const std::map<const QWidget*, QRect>& places) {
  for (const auto& [control, place] : places) {
    EXPECT_TRUE(window.rect().contains(place)) << describe(*control) << " at " << describe(place) << " leaves the window "
                                               << describe(window.rect());
  }
}

class WindowSize : public SongWindowTest {};

TEST_F(WindowSize, StaysOneSizeAndMovesNoControlWhenASongWithLongNamesPlays) {
  // String Ensemble 1, Synth Strings 2, Orchestra Hit, Acoustic Grand...: the longest names of
  // the General MIDI set on every channel.
  testing_support::MidiFixture song = window_testing::notesSong(4);
  song.track();
  const std::uint8_t programs[] = {48, 51, 55, 0, 24, 25, 26, 27, 28, 29, 0, 30, 81, 82, 87, 90};
  for (std::uint8_t ch = 0; ch < 16; ++ch) song.at(0).programChange(ch, programs[ch]).noteOn(ch, 60, 90);
  song.at(window_testing::tickAt(3));
  for (std::uint8_t ch = 0; ch < 16; ++ch) song.noteOff(ch, 60);

  sondrel::frmMidiTest& window = form();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize size = window.frameGeometry().size();
  EXPECT_LE(size.width(), kScreen.width());
  EXPECT_LE(size.height(), kScreen.height() - kDesktopRoom);
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it either";
  const std::map<const QWidget*, QRect> before = placesOf(window);
  expectInside(window, before);

  ASSERT_NE(openSong(saveSong(song)), 0U);
  window.CmdPlay->click();
  QApplication::processEvents();

  EXPECT_EQ(window.Label3[0]->text(), QStringLiteral("String Ensemble 1"));
  EXPECT_EQ(window.Label3[0]->toolTip(), QStringLiteral("String Ensemble 1"));
  EXPECT_NE(window.Label3[0]->shownText(), window.Label3[0]->text()) << "cut to the strip";
  EXPECT_EQ(window.frameGeometry().size(), size);
  const std::map<const QWidget*, QRect> after = placesOf(window);
  expectInside(window, after);
  for (const auto& [control, place] : before) {
    const auto now = after.find(control);
    if (now == after.end()) continue;  // hidden meanwhile
    EXPECT_TRUE(now->second == place) << describe(*control) << " was at " << describe(place) << ", is at "
                                      << describe(now->second);
  }
  for (const sondrel::ChannelControls<common::ElidedLabel>::value_type label : window.Label3) {
    EXPECT_EQ(label->width(), window.Label3[0]->width());
  }
}

TEST_F(WindowSize, TheRunsStatusLinesMoveNoControlWhenTheyShow) {
  sondrel::frmMidiTest& window = form();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize size = window.frameGeometry().size();
  const std::map<const QWidget*, QRect> before = placesOf(window);

  // What a render and an encode show while they run.
  window.lblStrFile->setText(QStringLiteral("Streaming file: newwave.wav [38402112 bytes]"));
  window.lblPos->setText(QStringLiteral("Pos: 38402068"));
  window.LblExtr[0]->show();
  window.Prog->show();
  QApplication::processEvents();

  EXPECT_EQ(window.frameGeometry().size(), size);
  const std::map<const QWidget*, QRect> after = placesOf(window);
  expectInside(window, after);
  for (const auto& [control, place] : before) {
    const auto now = after.find(control);
    ASSERT_NE(now, after.end());
    EXPECT_TRUE(now->second == place) << describe(*control) << " was at " << describe(place) << ", is at "
                                      << describe(now->second);
  }
}

}  // namespace
