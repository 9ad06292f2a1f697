// The General MIDI names and the choice of a channel's instrument while the song plays.

#include "common/elided_label.h"
#include "tests/converter/mixer_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using mixer_testing::MixerWindowTest;
using sondrel::frmMidiTest;

struct PatchCase {
  std::int16_t number;
  const char* name;
};

class GeneralMidiNames : public MixerWindowTest, public testing::WithParamInterface<PatchCase> {};

TEST_P(GeneralMidiNames, GetPatchGivesTheWindowsOwnWording) {
  EXPECT_EQ(form().GetPatch(GetParam().number), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Table, GeneralMidiNames,
                         testing::Values(PatchCase{0, "Acoustic Grand"}, PatchCase{3, "Honky-Tonk"},
                                         PatchCase{21, "Accordeon"}, PatchCase{23, "Tango accordeon"},
                                         PatchCase{33, "Electric Bass(finger)"}, PatchCase{46, "Orchestral Strings"},
                                         PatchCase{77, "Skakuhachi"}, PatchCase{87, "Lead 8 (bass+lead)"},
                                         PatchCase{127, "Gunshot"}, PatchCase{128, "Percussion"},
                                         PatchCase{129, ""}, PatchCase{-1, ""}));

class Instruments : public MixerWindowTest {};

TEST_F(Instruments, TheListHoldsTheHundredAndTwentyEightProgramsWithoutPercussion) {
  frmMidiTest& window = form();
  ASSERT_EQ(window.List3->count(), 128);
  for (int row = 0; row < 128; ++row) {
    EXPECT_EQ(window.List3->item(row)->text(), window.GetPatch(static_cast<std::int16_t>(row))) << row;
  }
  EXPECT_FALSE(window.List3->isVisible());
}

TEST_F(Instruments, DescrizionestrumentiKeepsTheLastNameForNumbersWithoutOne) {
  frmMidiTest& window = form();
  window.descrizionestrumenti(56);
  EXPECT_EQ(window.InstrumentName, QStringLiteral("Trumpet"));
  window.descrizionestrumenti(129);
  EXPECT_EQ(window.InstrumentName, QStringLiteral("Trumpet"));
  window.descrizionestrumenti(128);
  EXPECT_EQ(window.InstrumentName, QStringLiteral("Percussion"));
}

TEST_F(Instruments, NothingOpensBeforeTheSongPlays) {
  frmMidiTest& window = form();
  window.show();
  window.Option1[3]->setChecked(true);
  EXPECT_FALSE(window.List3->isVisible());
  EXPECT_TRUE(sent(3, MIDI_EVENT_PROGRAM).empty());
}

TEST_F(Instruments, TheListOpensOnTheChannelsInstrumentAndTheSecondClickChooses) {
  const HSTREAM stream = playSong(notesOn({3}));
  frmMidiTest& window = form();
  window.show();
  window.ChannelState[3].Program = 24;
  window.Option1[3]->setChecked(true);
  EXPECT_TRUE(window.List3->isVisible());
  EXPECT_EQ(window.List3->currentItem()->text(), QStringLiteral("Nylon String Guitar"));
  EXPECT_EQ(sent(3, MIDI_EVENT_PROGRAM), std::vector<DWORD>{24}) << "the preselection sends the program again";

  userClick(window.List3, 56);
  EXPECT_EQ(sent(3, MIDI_EVENT_PROGRAM), (std::vector<DWORD>{24, 56}));
  EXPECT_EQ(window.ChannelState[3].Program, 56);
  EXPECT_EQ(window.ChannelState[3].ProgramSet, -1);
  EXPECT_FALSE(window.Option1[3]->isChecked());
  EXPECT_EQ(window.Label3[3]->text(), QStringLiteral("Trumpet"));
  EXPECT_FALSE(window.List3->isVisible());
  letPlay(stream);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 3, MIDI_EVENT_PROGRAM), 56U);
}

TEST_F(Instruments, ReclickingTheRowTheListShowsCountsAsAClick) {
  playSong(notesOn({2}));
  frmMidiTest& window = form();
  window.show();
  window.ChannelState[2].Program = 40;
  window.Option1[2]->setChecked(true);
  userClick(window.List3, 40);
  EXPECT_EQ(sent(2, MIDI_EVENT_PROGRAM), (std::vector<DWORD>{40, 40}));
  EXPECT_FALSE(window.List3->isVisible());
  EXPECT_EQ(window.Label3[2]->text(), QStringLiteral("Violin"));
}

TEST_F(Instruments, ClickingTheSelectedButtonAgainOpensTheListAgain) {
  playSong(notesOn({6}));
  frmMidiTest& window = form();
  window.show();
  window.Option1[6]->click();
  window.Option1[6]->click();
  EXPECT_TRUE(window.Option1[6]->isChecked());
  EXPECT_EQ(sent(6, MIDI_EVENT_PROGRAM), (std::vector<DWORD>{0, 0})) << "each click preselects the instrument";
  EXPECT_EQ(window.ListClickCount, 1);
  EXPECT_TRUE(window.List3->isVisible());
}

TEST_F(Instruments, AProgramWithoutARowSendsNothingAndTheListClosesOnTheSecondUserClick) {
  playSong(notesOn({5}));
  frmMidiTest& window = form();
  window.show();
  window.ChannelState[5].Program = 128;
  window.Option1[5]->setChecked(true);
  EXPECT_TRUE(sent(5, MIDI_EVENT_PROGRAM).empty());
  EXPECT_EQ(window.List3->currentRow(), -1);
  userClick(window.List3, 10);
  EXPECT_TRUE(window.List3->isVisible());
  userClick(window.List3, 11);
  EXPECT_FALSE(window.List3->isVisible());
  EXPECT_EQ(sent(5, MIDI_EVENT_PROGRAM), (std::vector<DWORD>{10, 11}));
  EXPECT_EQ(window.Label3[5]->text(), QStringLiteral("Vibraphone"));
}

TEST_F(Instruments, TheChoiceGoesToTheChannelOpenedLast) {
  playSong(notesOn({1, 4}));
  frmMidiTest& window = form();
  window.show();
  window.Option1[1]->setChecked(true);
  window.ChannelState[4].Program = 7;
  window.Option1[4]->setChecked(true);
  EXPECT_FALSE(window.Option1[1]->isChecked()) << "one strip's button at a time";
  userClick(window.List3, 19);
  EXPECT_FALSE(window.List3->isVisible());
  EXPECT_EQ(window.ChannelState[4].Program, 19);
  EXPECT_EQ(window.ChannelState[1].Program, 0);
  EXPECT_EQ(window.Label3[4]->text(), QStringLiteral("Church Organ"));
}

TEST_F(Instruments, TheDrumChannelGetsTheKitChooserAndTheListIgnoresIt) {
  playSong(notesOn({9}));
  frmMidiTest& window = form();
  window.show();
  window.Option1[9]->setChecked(true);
  EXPECT_TRUE(window.LstDrum->isVisible());
  EXPECT_TRUE(window.CmdDrum->isVisible());
  EXPECT_FALSE(window.List3->isVisible());
  EXPECT_EQ(window.SelectedChannel, 9);
  window.List3->setCurrentRow(30);
  window.List3_Click();
  EXPECT_TRUE(sent(9, MIDI_EVENT_PROGRAM).empty());
  EXPECT_EQ(window.ChannelState[9].Program, 0);
}

}  // namespace
