// The window keeps one size that fits a 1280 x 800 screen, and no control moves when a song with
// long instrument names is played (the names are cut in their strips, whole in the tooltips), nor
// when another control shows or hides: the instrument and drum-kit lists, the setting lists.

#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "tests/converter/mixer_window.h"
#include "tests/converter/window_fixture.h"
#include "tests/support/widget_places.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::placesOf;
using window_testing::SongWindowTest;

using testing_support::kDesktopRoom;
constexpr QSize kScreen = testing_support::kSmallestScreen;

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
  testing_support::expectEveryControlInside(window);

  ASSERT_NE(openSong(saveSong(song)), 0U);
  window.CmdPlay->click();
  QApplication::processEvents();

  EXPECT_EQ(window.Label3[0]->text(), QStringLiteral("String Ensemble 1"));
  EXPECT_EQ(window.Label3[0]->toolTip(), QStringLiteral("String Ensemble 1"));
  EXPECT_NE(window.Label3[0]->shownText(), window.Label3[0]->text()) << "cut to the strip";
  EXPECT_EQ(window.frameGeometry().size(), size);
  testing_support::expectEveryControlInside(window);
  testing_support::expectNoControlMoved(before, window);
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
  testing_support::expectEveryControlInside(window);
  testing_support::expectNoControlMoved(before, window);
}

// The window on the screen with a song playing on a melodic channel and the drum channel, and a
// main SoundFont with two drum kits.
class ControlPlaces : public mixer_testing::MixerWindowTest {
 protected:
  sondrel::frmMidiTest& playingWindow() {
    using testing_support::Waveform;
    mainFont(testing_support::Sf2Builder("Kits")
                 .preset(0, "Piano", Waveform::Sine)
                 .drumKit(0, "Standard", Waveform::Noise)
                 .drumKit(8, "Room", Waveform::Saw));
    playSong(notesOn({3, 9}));
    sondrel::frmMidiTest& window = form();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
  }
};

struct ListCase {
  const char* name;
  std::int16_t channel;
  QListWidget* sondrel::frmMidiTest::*list;
  // The button that closes the list after the pick; none where the pick itself closes it.
  QPushButton* sondrel::frmMidiTest::*closer;
};

class ChooserList : public ControlPlaces, public testing::WithParamInterface<ListCase> {};

TEST_P(ChooserList, OpensAndClosesMovingNoOtherControl) {
  sondrel::frmMidiTest& window = playingWindow();
  QListWidget* list = window.*GetParam().list;
  const std::map<const QWidget*, QRect> before = placesOf(window);

  QTest::mouseClick(window.Option1[static_cast<std::size_t>(GetParam().channel)], Qt::LeftButton);
  QApplication::processEvents();  // the layout settles
  ASSERT_TRUE(list->isVisible());
  testing_support::expectNoControlMoved(before, window);

  userClick(list, 1);
  if (GetParam().closer != nullptr) QTest::mouseClick(window.*GetParam().closer, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(list->isVisible());
  testing_support::expectNoControlMoved(before, window);
  testing_support::expectEveryControlInside(window);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserList,
                         testing::Values(ListCase{"Instruments", 3, &sondrel::frmMidiTest::List3, nullptr},
                                         ListCase{"DrumKits", 9, &sondrel::frmMidiTest::LstDrum,
                                                  &sondrel::frmMidiTest::CmdDrum}),
                         [](const testing::TestParamInfo<ListCase>& row) { return std::string(row.param.name); });

// A pick from the rate list, then from the bit-rate list, by key: each list hides after its pick.
TEST_F(ControlPlaces, PickingARateAndABitRateMovesNoOtherControl) {
  sondrel::frmMidiTest& window = playingWindow();
  const std::map<const QWidget*, QRect> before = placesOf(window);
  for (QComboBox* setting : {window.CmbFreq, window.Combo2}) {
    dialogs_->answerMessage();
    QTest::keyClick(setting, Qt::Key_Down);
    QApplication::processEvents();  // the layout settles
    EXPECT_FALSE(setting->isVisible());
    testing_support::expectNoControlMoved(before, window);
  }
  EXPECT_EQ(window.OutputSampleRate, 44100);
  EXPECT_EQ(window.Mp3BitRate, 320000);
}

}  // namespace
