// The window keeps one size that fits a 1280 x 800 screen, and no control moves when the first
// Play presets the strips with long instrument names.

#include "common/elided_label.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/widget_places.h"

#include <QPushButton>
#include <QTest>

namespace editor_testing {
namespace {

using testing_support::MidiFixture;
using testing_support::placesOf;

using testing_support::kDesktopRoom;
constexpr QSize kScreen = testing_support::kSmallestScreen;

class WindowSize : public EditorTest {};

TEST_F(WindowSize, StaysOneSizeAndMovesNoControlWhenTheStripsShowLongNames) {
  // String Ensemble 1, Synth Strings 2, Orchestra Hit...: the longest names of the General MIDI set.
  const std::uint8_t programs[] = {48, 51, 55, 0, 24, 25, 26, 27, 28, 29, 0, 30, 81, 82, 87, 90};
  MidiFixture song;
  song.track().tempo(500000);
  for (std::uint8_t ch = 0; ch < 16; ++ch) song.programChange(ch, programs[ch]).controller(ch, 7, 100).noteOn(ch, 60, 90);
  song.at(480 * 60);
  for (std::uint8_t ch = 0; ch < 16; ++ch) song.noteOff(ch, 60);

  partivo::frmMidiTest& form = window();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize size = form.frameGeometry().size();
  EXPECT_LE(size.width(), kScreen.width());
  EXPECT_LE(size.height(), kScreen.height() - kDesktopRoom);
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize it either";
  const std::map<const QWidget*, QRect> before = placesOf(form);
  testing_support::expectEveryControlInside(form);

  open(song.save(folder_.file(QStringLiteral("long names.mid"))));
  form.CmdPlay->click();
  QApplication::processEvents();

  EXPECT_EQ(form.Label3[0]->text().trimmed(), QStringLiteral("String Ensemble"));
  EXPECT_EQ(form.frameGeometry().size(), size);
  testing_support::expectEveryControlInside(form);
  testing_support::expectNoControlMoved(before, form);
}

}  // namespace
}  // namespace editor_testing
