// The channel strips at the first Play and under the user's mouse: the scan presets the channels
// the song plays, the drum strip's reverb stays at 10, and a solo silences the other channels.

#include "common/elided_label.h"
#include "platform/audio/call_log.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace editor_testing {
namespace {

using audio::CallLog;
using testing_support::MidiFixture;

std::vector<std::int64_t> sent(int channel, DWORD event) {
  std::vector<std::int64_t> values;
  for (const audio::LoggedCall& call : CallLog::callsOf("BASS_MIDI_StreamEvent")) {
    if (call.arguments[0] == channel && call.arguments[1] == event) values.push_back(call.arguments[2]);
  }
  return values;
}

class Mixer : public EditorTest {
 protected:
  partivo::frmMidiTest& playSong() {
    partivo::frmMidiTest& form = window();
    form.show();
    open(MidiFixture()
             .track()
             .tempo(500000)
             .programChange(3, 40)
             .controller(3, 7, 90)
             .controller(3, 10, 20)
             .controller(3, 91, 33)
             .noteOn(3, 60, 100)
             .controller(9, 7, 80)
             .noteOn(9, 36, 100)
             .noteOn(0, 60, 100)
             .at(480 * 60)
             .noteOff(3, 60)
             .noteOff(9, 36)
             .noteOff(0, 60)
             .save(folder_.file(QStringLiteral("song.mid"))));
    form.CmdPlay->click();
    return form;
  }

  // Chooses the instrument of a strip as the user does: the strip's selector, then one entry.
  static void chooseInstrument(partivo::frmMidiTest& form, int channel, int program) {
    QTest::mouseClick(form.Option1[channel], Qt::LeftButton);
    QListWidgetItem* entry = form.List3->item(program);
    form.List3->scrollToItem(entry);
    QTest::mouseClick(form.List3->viewport(), Qt::LeftButton, {}, form.List3->visualItemRect(entry).center());
  }

  CallLog::Scope log_;
};

TEST_F(Mixer, TheFirstPlayPresetsTheChannelsTheSongPlays) {
  partivo::frmMidiTest& form = playSong();
  EXPECT_EQ(form.Slider2[3]->value(), 90);
  EXPECT_EQ(form.Slider4[3]->value(), 20);
  EXPECT_EQ(form.Slider3[3]->value(), 33);
  EXPECT_EQ(form.Label3[3]->text(), QStringLiteral("Violin          "));
  EXPECT_TRUE(form.Check1[3]->isChecked());
  EXPECT_EQ(form.Slider2[0]->value(), 0) << "no volume event: the channel waits for the user";
  EXPECT_EQ(form.Label3[9]->text(), QStringLiteral("Drums           "));
  EXPECT_EQ(form.Slider3[9]->value(), 10) << "the drum strip's reverb is pinned";
  EXPECT_FALSE(form.Slider2[5]->isEnabled()) << "a channel without notes";
  EXPECT_EQ(form.ChannelState[3].State, 2);
  EXPECT_EQ(sent(3, MIDI_EVENT_VOLUME).back(), 90);
}

TEST_F(Mixer, TheDrumReverbStaysAtTenWhereverTheSliderGoes) {
  partivo::frmMidiTest& form = playSong();
  form.Slider3[9]->setValue(100);
  EXPECT_EQ(form.Slider3[9]->value(), 10);
  EXPECT_EQ(sent(9, MIDI_EVENT_REVERB).back(), 10);
}

TEST_F(Mixer, ASoloSilencesTheOthersAndASecondClickRestoresThem) {
  partivo::frmMidiTest& form = playSong();
  CallLog::clear();
  QTest::mouseClick(form.Label2[3], Qt::LeftButton);
  for (int ch = 0; ch < 16; ++ch) {
    SCOPED_TRACE(ch);
    if (ch == 3) {
      EXPECT_TRUE(sent(ch, MIDI_EVENT_VOLUME).empty());
      EXPECT_TRUE(form.Label2[ch]->isEnabled());
    } else {
      EXPECT_EQ(sent(ch, MIDI_EVENT_VOLUME), std::vector<std::int64_t>{0});
      EXPECT_FALSE(form.Label2[ch]->isEnabled());
    }
  }
  CallLog::clear();
  QTest::mouseClick(form.Label2[3], Qt::LeftButton);
  for (int ch = 0; ch < 16; ++ch) {
    EXPECT_EQ(sent(ch, MIDI_EVENT_VOLUME), std::vector<std::int64_t>{form.Slider2[ch]->value()}) << ch;
    EXPECT_TRUE(form.Label2[ch]->isEnabled());
  }
  EXPECT_FALSE(form.SoloActive);
}

TEST_F(Mixer, MutingSendsSilenceAndTickingBringsBackTheSongsVolume) {
  partivo::frmMidiTest& form = playSong();
  QTest::mouseClick(form.Check1[3], Qt::LeftButton);
  EXPECT_EQ(form.Slider2[3]->value(), 0);
  EXPECT_FALSE(form.Slider2[3]->isEnabled());
  EXPECT_EQ(sent(3, MIDI_EVENT_VOLUME).back(), 0);
  QTest::mouseClick(form.Check1[3], Qt::LeftButton);
  EXPECT_EQ(form.Slider2[3]->value(), 90);
  EXPECT_EQ(sent(3, MIDI_EVENT_VOLUME).back(), 90);
}

TEST_F(Mixer, VolumesWrittenWhilePlayingAreSavedAndNothingElseChanges) {
  partivo::frmMidiTest& form = playSong();
  form.Slider2[3]->setValue(70);  // channel 3's own volume event
  form.Slider2[0]->setValue(55);  // channel 0 has none: it gets one
  const QString copy = stopAndSaveCopy();
  const QByteArray controls = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([(m.channel, m.value) for m in mido.MidiFile(sys.argv[1]).tracks[0] "
                     "if m.type == 'control_change' and m.control == 7])\n"),
      {copy});
  EXPECT_EQ(controls.trimmed().toStdString(), "[(0, 55), (3, 70), (9, 80)]");
  const QByteArray notes = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint(len([m for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type in "
                     "('note_on', 'note_off', 'program_change')]))\n"),
      {copy});
  EXPECT_EQ(notes.trimmed().toInt(), 7);
}

TEST_F(Mixer, TheEventListShowsTheVolumeAndInstrumentTheStripsWrote) {
  partivo::frmMidiTest& form = playSong();
  const partivo::ChannelLocator& locator = form.ChannelLocators[3];
  const auto line = [&form](int event) { return form.MessageList->item(event - 1)->text(); };
  ASSERT_EQ(line(locator.VolumeEventIndex), QStringLiteral("0 B3 7 90"));
  // A click on the groove away from the handle moves the volume by a page.
  QSlider* volume = form.Slider2[3];
  QTest::mouseClick(volume, Qt::LeftButton, {}, QPoint(volume->width() / 2, 2));
  ASSERT_NE(volume->value(), 90);
  EXPECT_EQ(line(locator.VolumeEventIndex), QStringLiteral("0 B3 7 %1").arg(volume->value()));
  chooseInstrument(form, 3, 25);
  EXPECT_EQ(line(locator.ProgramEventIndex), QStringLiteral("0 C3 25 0"));
}

TEST_F(Mixer, InstrumentsChosenFromTheStripsAreSavedAndNothingElseChanges) {
  partivo::frmMidiTest& form = playSong();
  chooseInstrument(form, 3, 25);  // channel 3's own program change
  chooseInstrument(form, 0, 10);  // channel 0 has none: it gets one
  EXPECT_TRUE(form.List3->isHidden());
  EXPECT_EQ(sent(3, MIDI_EVENT_PROGRAM).back(), 25);
  const QString copy = stopAndSaveCopy();
  const QByteArray programs = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([(m.channel, m.program) for m in mido.MidiFile(sys.argv[1]).tracks[0] "
                     "if m.type == 'program_change'])\n"),
      {copy});
  EXPECT_EQ(programs.trimmed().toStdString(), "[(0, 10), (3, 25)]");
  const QByteArray others = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([str(m) for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type in "
                     "('note_on', 'note_off', 'control_change')])\n"),
      {copy});
  EXPECT_EQ(others.count("note_"), 6);
  EXPECT_EQ(others.count("control_change"), 4);
}

}  // namespace
}  // namespace editor_testing
