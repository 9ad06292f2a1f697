// Start-up, the library error box and the two ways out of the editor window.

#include "platform/audio/device_choice.h"
#include "platform/audio/font_list.h"
#include "platform/audio/version_words.h"
#include "tests/editor/editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace editor_testing {
namespace {

using Startup = EditorTest;

TEST_F(Startup, StartsWithoutASoundFontAndSaysSoOnceASongIsOpen) {
  partivo::frmMidiTest& form = window();
  EXPECT_TRUE(form.started());
  EXPECT_FALSE(processEnd_.ended());
  EXPECT_TRUE(dialogs_->messages().empty()) << "a missing default SoundFont is no error";
  EXPECT_EQ(form.SoundFontHandle, 0U);
  EXPECT_TRUE(form.DrumListStale);
  EXPECT_TRUE(form.SoundFontPath.isEmpty());
  EXPECT_EQ(QDir::currentPath(), folder_.path());

  open(writeSongOfSeconds(QStringLiteral("song.mid"), 2));
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.LblSfont->text(), QStringLiteral("no soundfont"));
}

TEST_F(Startup, LoadsTheDefaultSoundFontAtHalfVolumeForEveryNewStream) {
  writeSoundFont(QStringLiteral("CT2MGM.SF2"), "Default Font");
  partivo::frmMidiTest& form = window();
  ASSERT_NE(form.SoundFontHandle, 0U);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(form.SoundFontHandle), 0.5F);
  EXPECT_EQ(form.FontSpec.font, form.SoundFontHandle);
  EXPECT_EQ(form.FontSpec.preset, -1);
  EXPECT_EQ(form.FontSpec.bank, 0);
  ASSERT_EQ(audio::defaultFontList().entries().size(), 1U);
  EXPECT_EQ(audio::defaultFontList().entries()[0].font->header.name, "Default Font");

  open(writeSongOfSeconds(QStringLiteral("song.mid"), 2));
  form.tmrMidiTest_Timer();
  EXPECT_EQ(form.LblSfont->text(), QStringLiteral("SoundFont: Default Font"));
}

TEST_F(Startup, ShowsTheWindowsDesignState) {
  partivo::frmMidiTest& form = window();
  for (int ch = 0; ch < partivo::kChannelCount; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(form.Option1[ch]->toolTip(), QStringLiteral("Change Instrument"));
    EXPECT_EQ(form.Slider2[ch]->toolTip(), QStringLiteral("Volume Instrument"));
    EXPECT_EQ(form.Check1[ch]->toolTip(), QStringLiteral("Mute Channel"));
    EXPECT_EQ(form.Label2[ch]->toolTip(), QStringLiteral("Solo"));
    EXPECT_EQ(form.Label2[ch]->text(), QString::number(ch + 1));
    EXPECT_EQ(form.Slider4[ch]->value(), 64);
  }
  EXPECT_EQ(form.lblPitch->text(), QStringLiteral("0"));
  EXPECT_EQ(form.TextR->text(), QStringLiteral("5"));
  for (const QPushButton* button :
       {form.CmdPlay, form.CmdPause, form.cmdStop, form.btnConvert, form.CmdSave, form.CmdAs, form.CmdTempo,
        form.cmdcopy}) {
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  }
  EXPECT_TRUE(form.cmdOpenFP->isEnabled());
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("Open File"));
  EXPECT_TRUE(form.btnreplace->isEnabled());
  EXPECT_TRUE(form.tmrMidiTest->isActive());
  EXPECT_EQ(form.tmrMidiTest->interval(), 500);
  EXPECT_FALSE(form.TimTps->isActive());
  EXPECT_FALSE(form.Tmrlbl->isActive());
  EXPECT_EQ(form.SldVol->value(), 5);
  EXPECT_EQ(form.sldVolume->value(), 50);
  EXPECT_EQ(form.lblM->text(), QStringLiteral("00"));
  EXPECT_EQ(form.lblS->text(), QStringLiteral("00"));
  EXPECT_TRUE(form.LblSfont->text().isEmpty()) << "the position timer writes it only once a song is open";
  EXPECT_TRUE(form.Mnuexit->isEnabled());
  EXPECT_EQ(form.List3->count(), 128);
}

TEST_F(Startup, ADeviceThatCannotOpenShowsTheErrorBoxThenEnds) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Unavailable);
  dialogs_->answerMessage();
  partivo::frmMidiTest& form = window();
  EXPECT_FALSE(form.started());
  EXPECT_EQ(processEnd_.count(), 1);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Can't initialize device\r\n\r\nBASS error code: 3"));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Error"));
}

struct VersionCase {
  DWORD bass;
  bool starts;
};

class LibraryVersion : public EditorTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(LibraryVersion, OnlyTwoPointFourPassesAndTheDeviceIsAlreadyOpenWhenItFails) {
  audio::setReportedVersions(GetParam().bass, 0);
  if (!GetParam().starts) dialogs_->answerMessage();
  partivo::frmMidiTest& form = window();
  EXPECT_EQ(form.started(), GetParam().starts);
  EXPECT_EQ(processEnd_.ended(), !GetParam().starts);
  if (GetParam().starts) return;
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("An incorrect version of BASS.DLL was loaded"));
  EXPECT_EQ(dialogs_->messages()[0].style, 16);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Partivo"));
  EXPECT_TRUE(BASS_Free()) << "the device was opened before the check";
}

INSTANTIATE_TEST_SUITE_P(Table, LibraryVersion,
                         testing::Values(VersionCase{0x02040000, true}, VersionCase{0x0204FFFF, true},
                                         VersionCase{0x02030000, false}, VersionCase{0x02050000, false}));

TEST_F(Startup, ExitAsksFirstAndNoChangesNothing) {
  partivo::frmMidiTest& form = window();
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 2));
  dialogs_->answerMessage(forms::vbNo);
  form.Mnuexit->trigger();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Vuoi uscire?"));
  EXPECT_EQ(dialogs_->messages()[0].style, forms::vbYesNo | forms::vbQuestion);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("EXIT"));
  EXPECT_FALSE(processEnd_.ended());
  EXPECT_GT(form.Midifile1.TrackCount(), 0);
  EXPECT_TRUE(form.CmdPlay->isEnabled());

  dialogs_->answerMessage(forms::vbYes);
  form.Mnuexit->trigger();
  EXPECT_EQ(processEnd_.count(), 1);
  EXPECT_EQ(form.Midifile1.TrackCount(), 0) << "the document was closed";
  EXPECT_FALSE(BASS_Free()) << "the device was freed";
}

TEST_F(Startup, ClosingTheWindowWhilePlayingEndsAtOnceWithoutAQuestion) {
  partivo::frmMidiTest& form = window();
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 30));
  form.CmdPlay->click();
  EXPECT_FALSE(form.Mnuexit->isEnabled()) << "during playback closing the window is the only way out";
  form.show();
  form.close();
  EXPECT_EQ(processEnd_.count(), 1);
  EXPECT_TRUE(dialogs_->messages().empty());
  EXPECT_GT(form.Midifile1.TrackCount(), 0) << "closing neither closes nor saves the document";
  EXPECT_FALSE(BASS_Free()) << "the device was freed";
}

TEST_F(Startup, PerPausaReopensTheDeviceOrEnds) {
  partivo::frmMidiTest& form = window();
  BASS_Free();
  form.PerPausa();
  EXPECT_FALSE(processEnd_.ended());
  EXPECT_TRUE(BASS_Free());

  audio::setDefaultDeviceChoice(audio::DeviceChoice::Unavailable);
  dialogs_->answerMessage();
  form.PerPausa();
  EXPECT_EQ(processEnd_.count(), 1);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't initialize device")));
}

}  // namespace
}  // namespace editor_testing
