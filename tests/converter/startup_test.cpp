// Start-up, the settings file, the library error box and shutdown of the converter window.

#include "converter/frm_midi_test.h"
#include "platform/audio/device_choice.h"
#include "platform/audio/font_list.h"
#include "platform/audio/version_words.h"
#include "tests/support/process_end_recorder.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/sf2_fixture.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using sondrel::frmMidiTest;
using testing_support::Sf2Builder;
using testing_support::Waveform;

class ConverterStartup : public testing::Test {
 protected:
  void TearDown() override {
    if (sondrel::MidiTestWindowExists()) BASS_MIDI_FontFree(sondrel::MidiTestWindow().MainFont);
    sondrel::UnloadMidiTestWindow();
    BASS_Free();
    audio::setReportedVersions(0, 0);
    audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
    audio::setDefaultFontList({});
  }

  void writeSoundFont(const QString& name, const std::string& fontName) {
    Sf2Builder(fontName).preset(0, "Sine", Waveform::Sine).writeTo(folder_.file(name));
  }

  void writeSettings(const QByteArray& content) {
    QFile file(folder_.file(QStringLiteral("config.vlt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QByteArray settingsFile() const {
    QFile file(folder_.file(QStringLiteral("config.vlt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static std::string mainFontName() {
    BASS_MIDI_FONTINFO info{};
    if (!BASS_MIDI_FontGetInfo(sondrel::MidiTestWindow().MainFont, &info)) return {};
    return info.name;
  }

  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
  testing_support::ScopedProcessEndRecorder processEnd_;
};

TEST_F(ConverterStartup, StartsWithNoSettingsAndNoSoundFont) {
  frmMidiTest& form = sondrel::MidiTestWindow();
  EXPECT_TRUE(form.started());
  EXPECT_FALSE(processEnd_.ended());
  EXPECT_TRUE(dialogs_->messages().empty());
  EXPECT_EQ(form.MainFont, 0U) << "nothing to load: playback is silent and the timer shows it";
  EXPECT_EQ(form.MainFontPath, folder_.file(QStringLiteral("Chorium.sf2")));
  EXPECT_TRUE(form.ConfigMarker.isEmpty());
  EXPECT_EQ(form.OutputSampleRate, 44100);
  EXPECT_EQ(form.Mp3BitRate, 128000);
  EXPECT_EQ(QDir::currentPath(), folder_.path());
}

TEST_F(ConverterStartup, SetsTheWindowsDefaults) {
  frmMidiTest& form = sondrel::MidiTestWindow();
  for (int ch = 0; ch < sondrel::kChannelCount; ++ch) {
    EXPECT_EQ(form.Option1[ch]->toolTip(), QStringLiteral("Change Instrument"));
    EXPECT_EQ(form.Slider2[ch]->toolTip(), QStringLiteral("Volume Instrument"));
    EXPECT_EQ(form.Check1[ch]->toolTip(), QStringLiteral("Mute Channel"));
    EXPECT_EQ(form.Label2[ch]->toolTip(), QStringLiteral("Solo"));
    EXPECT_EQ(form.Label2[ch]->text(), QString::number(ch + 1));
  }
  EXPECT_EQ(form.lblPitch->text(), QStringLiteral("0"));
  EXPECT_EQ(form.TextR->text(), QStringLiteral("5"));
  ASSERT_EQ(form.CmbFreq->count(), 3);
  EXPECT_EQ(form.CmbFreq->itemText(0), QStringLiteral("44100"));
  EXPECT_EQ(form.CmbFreq->itemText(2), QStringLiteral("96000"));
  EXPECT_EQ(form.CmbFreq->currentIndex(), -1) << "no rate picked yet";
  EXPECT_EQ(form.CmbFreq->placeholderText(), QStringLiteral("Freq"));
  EXPECT_FALSE(form.Mmp3->isEnabled());
  EXPECT_EQ(form.Mmp3->text(), QStringLiteral("&LRC Creator"));
}

TEST_F(ConverterStartup, LoadsTheDefaultSoundFontAsTheDefaultForNewStreams) {
  writeSoundFont(QStringLiteral("Chorium.sf2"), "Default Font");
  frmMidiTest& form = sondrel::MidiTestWindow();
  ASSERT_NE(form.MainFont, 0U);
  EXPECT_EQ(mainFontName(), "Default Font");
  EXPECT_EQ(form.MainFontSpec.font, form.MainFont);
  EXPECT_EQ(form.MainFontSpec.preset, -1);
  EXPECT_EQ(form.MainFontSpec.bank, 0);
  ASSERT_EQ(audio::defaultFontList().entries().size(), 1U);
  EXPECT_EQ(audio::defaultFontList().entries()[0].font->header.name, "Default Font");
}

struct MarkerCase {
  const char* marker;
  const char* expectedFont;
};

class SettingsMarker : public ConverterStartup, public testing::WithParamInterface<MarkerCase> {};

TEST_P(SettingsMarker, OnlyAnExactOkSelectsTheStoredSoundFont) {
  writeSoundFont(QStringLiteral("Chorium.sf2"), "Default Font");
  writeSoundFont(QStringLiteral("other, font.sf2"), "Other Font");
  writeSettings(QStringLiteral("\"%1\",\"%2\",48000,\"/fonts\"\r\n")
                    .arg(QString::fromUtf8(GetParam().marker), folder_.file(QStringLiteral("other, font.sf2")))
                    .toUtf8());
  frmMidiTest& form = sondrel::MidiTestWindow();
  EXPECT_EQ(mainFontName(), GetParam().expectedFont);
  EXPECT_EQ(form.OutputSampleRate, 48000) << "the rate is taken whatever the marker";
  EXPECT_EQ(form.SoundFontFolder, QStringLiteral("/fonts"));
}

INSTANTIATE_TEST_SUITE_P(Markers, SettingsMarker,
                         testing::Values(MarkerCase{"OK", "Other Font"}, MarkerCase{"ok", "Default Font"},
                                         MarkerCase{"", "Default Font"}));

TEST_F(ConverterStartup, SavedSettingsRoundTripThroughTheFile) {
  writeSoundFont(QStringLiteral("a,b.sf2"), "Comma Font");
  frmMidiTest& form = sondrel::MidiTestWindow();
  form.MainFontPath = folder_.file(QStringLiteral("a,b.sf2"));
  form.OutputSampleRate = 96000;
  form.SoundFontFolder = QStringLiteral("/my, fonts");
  dialogs_->answerMessage();
  form.Savec->trigger();

  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Done!"));
  EXPECT_EQ(dialogs_->messages()[0].style, 32);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Fast Brevanto KARAOKE"));
  EXPECT_EQ(settingsFile(), QStringLiteral("\"OK\",\"%1\",96000,\"/my, fonts\"\r\n")
                                .arg(folder_.file(QStringLiteral("a,b.sf2")))
                                .toUtf8());

  form.MainFontPath.clear();
  form.OutputSampleRate = 44100;
  form.Font_General();
  EXPECT_EQ(form.ConfigMarker, QStringLiteral("OK"));
  EXPECT_EQ(form.MainFontPath, folder_.file(QStringLiteral("a,b.sf2")));
  EXPECT_EQ(form.OutputSampleRate, 96000);
  EXPECT_EQ(form.SoundFontFolder, QStringLiteral("/my, fonts"));
  EXPECT_EQ(mainFontName(), "Comma Font");
}

TEST_F(ConverterStartup, AFailedSaveIsReportedAndNeverFollowedByDone) {
  frmMidiTest& form = sondrel::MidiTestWindow();
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("config.vlt")));  // a folder where the file should go
  dialogs_->answerMessage();
  form.Savec_Click();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("The configuration was not saved")));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
}

TEST_F(ConverterStartup, APathTheLineCannotHoldIsRefusedAndNothingIsWritten) {
  frmMidiTest& form = sondrel::MidiTestWindow();
  form.MainFontPath = folder_.file(QStringLiteral("say \"hi\".sf2"));
  dialogs_->answerMessage();
  form.Savec_Click();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_NE(dialogs_->messages()[0].text, QStringLiteral("Done!"));
  EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("config.vlt"))));
}

TEST_F(ConverterStartup, ADeviceThatCannotOpenShowsTheErrorBoxThenEnds) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Unavailable);
  dialogs_->answerMessage();
  frmMidiTest& form = sondrel::MidiTestWindow();
  EXPECT_FALSE(form.started());
  EXPECT_EQ(processEnd_.count(), 1);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Can't initialize device\r\n\r\nBASS error code: 3"));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Error"));
}

struct VersionCase {
  DWORD bass;
  DWORD fx;
  const char* message;  // empty: starts
};

class LibraryVersion : public ConverterStartup, public testing::WithParamInterface<VersionCase> {};

TEST_P(LibraryVersion, OnlyTwoPointFourPasses) {
  audio::setReportedVersions(GetParam().bass, GetParam().fx);
  const QString message = QString::fromUtf8(GetParam().message);
  if (!message.isEmpty()) dialogs_->answerMessage();
  frmMidiTest& form = sondrel::MidiTestWindow();
  EXPECT_EQ(form.started(), message.isEmpty());
  EXPECT_EQ(processEnd_.ended(), !message.isEmpty());
  if (message.isEmpty()) return;
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, message);
  EXPECT_EQ(dialogs_->messages()[0].style, 16);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brevanto Polyfont"));
  EXPECT_FALSE(BASS_Free()) << "the device is not opened after a version mismatch";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryVersion,
    testing::Values(VersionCase{0x02040000, 0x0204FFFF, ""}, VersionCase{0x0204FF0F, 0x02040100, ""},
                    VersionCase{0x02030000, 0x02040000, "An incorrect version of BASS.DLL was loaded"},
                    VersionCase{0x02050000, 0x02040000, "An incorrect version of BASS.DLL was loaded"},
                    VersionCase{0x02040000, 0x02030000,
                                "An incorrect version of BASS_FX.DLL was loaded (2.4 is required)"}));

TEST_F(ConverterStartup, ExitAndClosingFreeTheDeviceAndEndTheProcess) {
  frmMidiTest& form = sondrel::MidiTestWindow();
  form.Mnuexit->trigger();
  EXPECT_EQ(processEnd_.count(), 1);
  EXPECT_FALSE(BASS_Free()) << "the device was freed";

  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  form.show();
  form.close();
  EXPECT_EQ(processEnd_.count(), 2);
  EXPECT_FALSE(BASS_Free());
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(ConverterStartup, PerPausaReopensTheDeviceOrEnds) {
  frmMidiTest& form = sondrel::MidiTestWindow();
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
