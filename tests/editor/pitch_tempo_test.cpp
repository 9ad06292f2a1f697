// The live transposition and tempo steps while a song plays, and the tempo written into the
// document's tempo events, read back with python3-mido after a save.

#include "platform/audio/call_log.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/outside_tools.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace editor_testing {
namespace {

using audio::CallLog;

class PitchTempo : public EditorTest {
 protected:
  partivo::frmMidiTest& playAt(std::uint32_t tempo) {
    partivo::frmMidiTest& form = window();
    open(testing_support::MidiFixture()
             .track()
             .tempo(tempo)
             .noteOn(0, 60, 100)
             .at(480 * 200)
             .noteOff(0, 60)
             .save(folder_.file(QStringLiteral("song.mid"))));
    form.CmdPlay->click();
    return form;
  }

  static std::vector<std::int64_t> sentTo(DWORD event) {
    std::vector<std::int64_t> channels;
    for (const audio::LoggedCall& call : CallLog::callsOf("BASS_MIDI_StreamEvent")) {
      if (call.arguments[1] == event) channels.push_back(call.arguments[0]);
    }
    return channels;
  }

  CallLog::Scope log_;
};

TEST_F(PitchTempo, TwoLeftStepsRaiseEveryChannelButTheDrumsByTwo) {
  partivo::frmMidiTest& form = playAt(500000);
  CallLog::clear();
  form.Sldtone->triggerAction(QAbstractSlider::SliderSingleStepSub);
  form.Sldtone->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(form.lblPitch->text(), QStringLiteral("2"));
  EXPECT_TRUE(form.cmdcopy->isEnabled());
  const std::vector<std::int64_t> channels = sentTo(MIDI_EVENT_TRANSPOSE);
  EXPECT_EQ(std::count(channels.begin(), channels.end(), 9), 0);
  EXPECT_EQ(channels.size(), 30U);
  EXPECT_EQ(CallLog::callsOf("BASS_MIDI_StreamEvent").back().arguments[2], 102);
  QTest::mouseClick(form.lblPitch, Qt::LeftButton);
  EXPECT_EQ(form.Sldtone->value(), 0);
}

TEST_F(PitchTempo, OneRightStepFrom120Sends495868AndShows121) {
  partivo::frmMidiTest& form = playAt(500000);
  CallLog::clear();
  form.Stempo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(form.CurrentTempo, 495868);
  EXPECT_EQ(form.TxtBPM->text(), QStringLiteral("121"));
  EXPECT_EQ(form.TxtTempo->text(), QStringLiteral("1"));
  EXPECT_TRUE(form.CmdTempo->isEnabled());
}

struct WrittenTempo {
  std::uint32_t tempo;
  int steps;
  int written;
  const char* line;
};

class TempoWrite : public PitchTempo, public testing::WithParamInterface<WrittenTempo> {};

TEST_P(TempoWrite, RewritesTheTempoEventAndSavesIt) {
  partivo::frmMidiTest& form = playAt(GetParam().tempo);
  form.Stempo->setValue(GetParam().steps);
  dialogs_->answerMessage();
  form.CmdTempo->click();
  ASSERT_EQ(form.LstTempo->count(), 1);
  EXPECT_EQ(form.LstTempo->item(0)->text(), QString::fromUtf8(GetParam().line));
  EXPECT_EQ(dialogs_->messages().back().title, QStringLiteral("Tempo"));
  const QString copy = stopAndSaveCopy();
  const QByteArray tempo = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([m.tempo for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type == "
                     "'set_tempo'][0])\n"),
      {copy});
  EXPECT_EQ(tempo.trimmed().toInt(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Table, TempoWrite,
                         testing::Values(WrittenTempo{500000, 5, 480000, "125"}, WrittenTempo{600000, -3, 618556, "97"}));

// The offset always starts from the tempos read at opening, also after a strip has put a new
// event at the head of the tempo track and moved the tempo events on.
TEST_F(PitchTempo, ASecondTempoWriteAfterAStripInsertStartsFromTheOpeningTempo) {
  partivo::frmMidiTest& form = playAt(500000);  // 120 beats per minute
  form.show();
  const auto rightArrow = [&form] {
    QTest::mouseClick(form.Stempo, Qt::LeftButton, {}, QPoint(form.Stempo->width() - 2, form.Stempo->height() / 2));
  };
  const auto writeTempo = [this, &form] {
    dialogs_->answerMessage();
    QTest::mouseClick(form.CmdTempo, Qt::LeftButton);
  };
  for (int step = 0; step < 5; ++step) rightArrow();
  ASSERT_EQ(form.Stempo->value(), 5);
  writeTempo();
  // Channel 0 plays without a volume event: raising its strip inserts one at the head of track 1.
  QTest::keyClick(form.Slider2[0], Qt::Key_Up);
  ASSERT_EQ(form.TempoMap.front().EventIndex, 2);
  rightArrow();
  ASSERT_EQ(form.Stempo->value(), 6);
  writeTempo();
  EXPECT_EQ(form.LstTempo->item(1)->text(), QStringLiteral("126"));
  const QString copy = stopAndSaveCopy();
  const QByteArray written = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([(m.type, getattr(m, 'tempo', getattr(m, 'value', None))) for m in "
                     "mido.MidiFile(sys.argv[1]).tracks[0] if m.type in ('set_tempo', 'control_change')])\n"),
      {copy});
  // 60000000 / 126 microseconds per quarter note, the fraction dropped.
  EXPECT_EQ(written.trimmed().toStdString(), "[('control_change', 1), ('set_tempo', 476190)]");
}

TEST_F(PitchTempo, AWrittenTranspositionMovesTheNotesButTheDrumsAndThoseThatWouldLeaveTheRange) {
  partivo::frmMidiTest& form = window();
  open(testing_support::MidiFixture()
           .track()
           .tempo(500000)
           .noteOn(0, 60, 100)
           .noteOn(9, 36, 100)
           .noteOn(1, 126, 100)
           .controller(0, 7, 60)
           .at(480 * 100)
           .noteOff(0, 60)
           .noteOff(9, 36)
           .noteOff(1, 126)
           .save(folder_.file(QStringLiteral("song.mid"))));
  form.CmdPlay->click();
  form.Sldtone->setValue(-2);
  dialogs_->answerMessage(forms::vbYes);
  dialogs_->answerMessage();
  form.cmdcopy->click();
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Transpose 2"));
  EXPECT_EQ(dialogs_->messages()[1].title, QStringLiteral("Transpose"));
  EXPECT_TRUE(dialogs_->messages()[1].text.contains(QStringLiteral("2 notes would have left")));
  const QString copy = stopAndSaveCopy();
  const QByteArray notes = testing_support::runPython(
      QStringLiteral("import sys, mido\nprint([(m.type, m.channel, m.note) for m in mido.MidiFile(sys.argv[1]).tracks[0] "
                     "if m.type in ('note_on', 'note_off')])\n"),
      {copy});
  EXPECT_EQ(notes.trimmed().toStdString(), std::string("[('note_on', 0, 62), ('note_on', 9, 36), ('note_on', 1, 126), ('note_off', 0, "
                                        "62), ('note_off', 9, 36), ('note_off', 1, 126)]"));
}

TEST_F(PitchTempo, ATempoOutsideTheFileFormatIsNotWritten) {
  partivo::frmMidiTest& form = playAt(10000000);  // 6 beats per minute
  form.Stempo->setValue(-4);
  dialogs_->answerMessage();
  form.CmdTempo->click();
  EXPECT_TRUE(dialogs_->messages().back().text.contains(QStringLiteral("nothing was changed")));
  EXPECT_EQ(form.LstTempo->count(), 0);
}

}  // namespace
}  // namespace editor_testing
