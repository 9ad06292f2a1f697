// Instrument names from the General MIDI table and drum-kit names from the SoundFont.

#include "tests/editor/editor_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <set>

namespace editor_testing {
namespace {

using Names = EditorTest;

TEST_F(Names, GetPatchKnowsProgramsAndPercussionOnly) {
  EXPECT_EQ(partivo::frmMidiTest::GetPatch(0), QStringLiteral("Acoustic Grand"));
  EXPECT_EQ(partivo::frmMidiTest::GetPatch(127), QStringLiteral("Gunshot"));
  EXPECT_EQ(partivo::frmMidiTest::GetPatch(128), QStringLiteral("Percussion"));
  EXPECT_EQ(partivo::frmMidiTest::GetPatch(-1), QString());
  EXPECT_EQ(partivo::frmMidiTest::GetPatch(129), QString());
}

TEST_F(Names, TheInstrumentListHoldsTheProgramsInOrderWithoutPercussion) {
  const QListWidget* list = window().List3;
  ASSERT_EQ(list->count(), 128);
  for (int program = 0; program < 128; ++program) {
    EXPECT_EQ(list->item(program)->text(), partivo::frmMidiTest::GetPatch(static_cast<std::int16_t>(program)));
  }
}

TEST_F(Names, InstrumentNameIsSixteenCharactersPaddedOrCut) {
  partivo::frmMidiTest& form = window();
  const std::set<int> longNames{24, 25, 26, 27, 28, 29, 30, 33, 34, 45, 46, 48, 49, 81, 82, 87, 90, 97, 99, 100, 120};
  for (int program = 0; program <= 128; ++program) {
    SCOPED_TRACE(program);
    form.descrizionestrumenti(program);
    const QString full = partivo::frmMidiTest::GetPatch(static_cast<std::int16_t>(program));
    EXPECT_EQ(form.InstrumentName.size(), 16);
    EXPECT_EQ(full.size() > 16, longNames.count(program) == 1);
    EXPECT_EQ(form.InstrumentName.trimmed(), full.left(16).trimmed());
  }
  form.descrizionestrumenti(40);
  EXPECT_EQ(form.InstrumentName, QStringLiteral("Violin          "));
  form.descrizionestrumenti(48);
  const QString ensemble = form.InstrumentName;
  form.descrizionestrumenti(49);
  EXPECT_EQ(form.InstrumentName, ensemble) << "the two string ensembles look the same once cut";
  form.descrizionestrumenti(129);
  EXPECT_EQ(form.InstrumentName, ensemble) << "an unknown number leaves the name as it was";
}

TEST_F(Names, DrumKitNamesListTheKitsFoundInPresetOrder) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Kits", {16, 0, 8});
  partivo::frmMidiTest& form = window();
  form.DrumVedo();
  EXPECT_EQ(form.DrumKitNames[0], QStringLiteral("Kit 0"));
  EXPECT_EQ(form.DrumKitNames[1], QStringLiteral("Kit 8"));
  EXPECT_EQ(form.DrumKitNames[2], QStringLiteral("Kit 16"));
  EXPECT_TRUE(form.DrumKitNames[3].isEmpty());
  EXPECT_TRUE(form.DrumKitNames[8].isEmpty()) << "entry k is the k-th kit found, not preset k";
}

TEST_F(Names, ASoundFontWithFewerKitsLeavesTheLaterEntriesAsTheyWere) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Kits", {0, 8, 16});
  partivo::frmMidiTest& form = window();
  form.DrumVedo();
  dialogs_->answerFile(writeSoundFont(QStringLiteral("one.sf2"), "One kit", {25}));
  form.btnreplace_Click();
  form.DrumVedo();
  EXPECT_EQ(form.DrumKitNames[0], QStringLiteral("Kit 25"));
  EXPECT_EQ(form.DrumKitNames[1], QStringLiteral("Kit 8"));
  EXPECT_EQ(form.DrumKitNames[2], QStringLiteral("Kit 16"));

  dialogs_->answerFile(writeSoundFont(QStringLiteral("none.sf2"), "No kits"));
  form.btnreplace_Click();
  form.DrumVedo();
  EXPECT_EQ(form.DrumKitNames[0], QStringLiteral("Kit 25")) << "a SoundFont without kits changes no entry";
}

TEST_F(Names, DrumFillsTheKitListOnlyWhileItIsStale) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Kits", {0, 8});
  partivo::frmMidiTest& form = window();
  ASSERT_TRUE(form.DrumListStale);
  form.Drum();
  ASSERT_EQ(form.LstDrum->count(), 2);
  EXPECT_EQ(form.LstDrum->item(1)->text(), QStringLiteral("Kit 8"));
  EXPECT_FALSE(form.CmdDrum->isHidden());
  EXPECT_FALSE(form.DrumListStale);

  form.LstDrum->clear();
  form.Drum();
  EXPECT_EQ(form.LstDrum->count(), 0) << "nothing happens until the SoundFont is replaced";
}

}  // namespace
}  // namespace editor_testing
