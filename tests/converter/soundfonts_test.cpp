// SoundFonts of single channels, the main SoundFont's replacement and the drum kits.

#include "common/elided_label.h"
#include "tests/converter/mixer_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using mixer_testing::MixerWindowTest;
using sondrel::frmMidiTest;
using testing_support::Sf2Builder;
using testing_support::Waveform;

struct Entry {
  HSOUNDFONT font;
  std::int32_t preset;
  std::int32_t bank;
  friend bool operator==(const Entry&, const Entry&) = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "{" << entry.font << ", " << entry.preset << ", " << entry.bank << "}";
}

class SoundFonts : public MixerWindowTest {
 protected:
  // A SoundFont file of its own in the fonts folder.
  QString fontFile(const QString& name) {
    QDir(folder_.path()).mkpath(QStringLiteral("fonts"));
    const QString path = folder_.file(QStringLiteral("fonts/") + name);
    Sf2Builder(name.toStdString()).preset(0, "Tone", Waveform::Square).writeTo(path);
    return path;
  }

  // The channel's SoundFont button, answered with path (or cancelled when empty).
  void chooseFor(int channel, const QString& path) {
    dialogs_->answerFile(path);
    form().CmdSF2[static_cast<std::size_t>(channel)]->click();
  }

  static std::vector<Entry> entries(const frmMidiTest& window, int count) {
    std::vector<Entry> list;
    for (int i = 0; i < count; ++i) {
      const BASS_MIDI_FONT& record = window.FontList[static_cast<std::size_t>(i)];
      list.push_back({record.font, record.preset, record.bank});
    }
    return list;
  }

  static std::vector<Entry> streamFonts(HSTREAM stream) {
    std::array<BASS_MIDI_FONT, 17> records{};
    const DWORD count = BASS_MIDI_StreamGetFonts(stream, records.data(), static_cast<DWORD>(records.size()));
    std::vector<Entry> list;
    for (DWORD i = 0; i < count && i < records.size(); ++i) {
      list.push_back({records[i].font, records[i].preset, records[i].bank});
    }
    return list;
  }

  // The font counts of the default set and the stream given by the last two font-list calls.
  static std::pair<std::size_t, std::size_t> lastSetFontsCounts() {
    const auto calls = audio::CallLog::callsOf("BASS_MIDI_StreamSetFonts");
    EXPECT_GE(calls.size(), 2U);
    if (calls.size() < 2) return {};
    return {calls[calls.size() - 2].arguments.size() / 3, calls.back().arguments.size() / 3};
  }

  static bool loaded(HSOUNDFONT font) {
    BASS_MIDI_FONTINFO info{};
    return BASS_MIDI_FontGetInfo(font, &info) != kFalse;
  }
};

TEST_F(SoundFonts, AChannelsSoundFontIsBoundToItsProgramAheadOfTheMainOne) {
  const HSTREAM stream = playSong(notesOn({3}));
  frmMidiTest& window = form();
  window.ChannelState[3].Program = 24;
  chooseFor(3, fontFile(QStringLiteral("one.sf2")));
  const HSOUNDFONT one = window.ChannelFonts[0];
  ASSERT_NE(one, 0U);
  EXPECT_EQ(window.FontCount, 1);
  EXPECT_EQ(entries(window, 3), (std::vector<Entry>{{one, 24, 0}, {window.MainFont, -1, 0}, {0, 0, 0}}));
  EXPECT_EQ(streamFonts(stream), (std::vector<Entry>{{one, 24, 0}, {window.MainFont, -1, 0}}));
  EXPECT_EQ(lastSetFontsCounts(), (std::pair<std::size_t, std::size_t>{16, 2}))
      << "the default set always gets 16 entries";
  EXPECT_EQ(window.SoundFontFolder, folder_.file(QStringLiteral("fonts/")));

  const forms::FileDialogRequest& request = dialogs_->fileRequests().back();
  EXPECT_EQ(request.title, QStringLiteral("Load SoundFonts"));
  EXPECT_EQ(request.filter, QStringLiteral("Soundfonts (sf2)|*.sf2"));
  EXPECT_EQ(request.flags, 0x81004);
  EXPECT_EQ(request.initialFolder, QStringLiteral("/usr/share/sounds/sf2")) << "no folder known yet";
}

TEST_F(SoundFonts, TheFontListFollowsASequenceOfChannelChoices) {
  const HSTREAM stream = playSong(notesOn({1, 9}));
  frmMidiTest& window = form();
  window.ChannelState[1].Program = 40;
  window.ChannelState[4].Program = 56;
  window.ChannelState[9].Program = 16;
  chooseFor(1, fontFile(QStringLiteral("a.sf2")));
  chooseFor(4, fontFile(QStringLiteral("b.sf2")));
  chooseFor(9, fontFile(QStringLiteral("c.sf2")));
  const HSOUNDFONT a = window.ChannelFonts[0];
  const HSOUNDFONT b = window.ChannelFonts[1];
  const HSOUNDFONT c = window.ChannelFonts[2];
  EXPECT_EQ(dialogs_->fileRequests()[1].initialFolder, folder_.file(QStringLiteral("fonts/")));
  EXPECT_EQ(entries(window, 4),
            (std::vector<Entry>{{a, 40, 0}, {b, 56, 0}, {c, 16, 128}, {window.MainFont, -1, 0}}))
      << "the drum channel's entry is bound to the drum bank with its program";

  // A second choice for channel 1 takes its slot with the channel's current program.
  window.ChannelState[1].Program = 41;
  chooseFor(1, fontFile(QStringLiteral("d.sf2")));
  const HSOUNDFONT d = window.ChannelFonts[0];
  EXPECT_EQ(window.FontCount, 3);
  EXPECT_EQ(entries(window, 4),
            (std::vector<Entry>{{d, 41, 0}, {b, 56, 0}, {c, 16, 128}, {window.MainFont, -1, 0}}));
  EXPECT_EQ(streamFonts(stream), entries(window, 4));
  EXPECT_FALSE(loaded(a)) << "the SoundFont the channel dropped is freed";
  EXPECT_EQ(window.ChannelFontSlot[1], 0);
  EXPECT_EQ(window.ChannelFontSlot[9], 2);
}

TEST_F(SoundFonts, TheDrumChannelsFirstOwnSoundFontServesTheDrumBank) {
  playSong(notesOn({9}));
  frmMidiTest& window = form();
  window.ChannelState[9].Program = 16;
  chooseFor(9, fontFile(QStringLiteral("kit.sf2")));
  EXPECT_EQ(entries(window, 2), (std::vector<Entry>{{window.ChannelFonts[0], 0, 128}, {window.MainFont, -1, 0}}));
  EXPECT_EQ(window.FontChannel, 0);
}

TEST_F(SoundFonts, AllSixteenChannelsPutTheMainSoundFontLast) {
  playSong(notesOn({0}));
  frmMidiTest& window = form();
  const QString path = fontFile(QStringLiteral("all.sf2"));
  for (int channel = 0; channel < 16; ++channel) chooseFor(channel, path);
  EXPECT_EQ(window.FontCount, 16);
  EXPECT_EQ(window.FontList[16].font, window.MainFont);
  EXPECT_EQ(lastSetFontsCounts(), (std::pair<std::size_t, std::size_t>{16, 17}));
}

TEST_F(SoundFonts, ACancelledChoiceChangesNothingButForgetsTheFolder) {
  playSong(notesOn({2}));
  frmMidiTest& window = form();
  chooseFor(2, fontFile(QStringLiteral("a.sf2")));
  const auto before = entries(window, 3);
  chooseFor(5, QString());
  EXPECT_EQ(entries(window, 3), before);
  EXPECT_EQ(window.FontCount, 1);
  EXPECT_TRUE(window.SoundFontFolder.isEmpty());
  chooseFor(5, QString());
  EXPECT_EQ(dialogs_->fileRequests().back().initialFolder, QStringLiteral("/usr/share/sounds/sf2"));
}

TEST_F(SoundFonts, AFileThatCannotBeLoadedKeepsTheChannelsSoundFontAndIsReported) {
  playSong(notesOn({2}));
  frmMidiTest& window = form();
  chooseFor(2, fontFile(QStringLiteral("good.sf2")));
  const HSOUNDFONT good = window.ChannelFonts[0];
  const QString broken = folder_.file(QStringLiteral("fonts/broken.sf2"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a SoundFont");
  file.close();

  dialogs_->answerMessage();
  chooseFor(2, broken);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't load the SoundFont broken.sf2")));
  EXPECT_TRUE(dialogs_->messages()[0].text.contains(QStringLiteral("BASS error code: ")));
  EXPECT_EQ(window.ChannelFonts[0], good);
  EXPECT_EQ(window.FontList[0].font, good);
  EXPECT_TRUE(loaded(good));
}

TEST_F(SoundFonts, ReplacingTheMainSoundFontSetsItAloneOnTheStreamAndTheDefaultSet) {
  const HSTREAM stream = playSong(notesOn({0}));
  frmMidiTest& window = form();
  const HSOUNDFONT old = window.MainFont;
  const QString path = fontFile(QStringLiteral("new main.sf2"));
  dialogs_->answerFile(path);
  window.btnreplace->click();
  EXPECT_NE(window.MainFont, old);
  EXPECT_FALSE(loaded(old));
  EXPECT_EQ(window.MainFontPath, path);
  EXPECT_EQ(streamFonts(stream), (std::vector<Entry>{{window.MainFont, -1, 0}}));
  EXPECT_EQ(streamFonts(0), (std::vector<Entry>{{window.MainFont, -1, 0}}));
  EXPECT_TRUE(dialogs_->fileRequests().back().initialFolder.isEmpty());
}

TEST_F(SoundFonts, AMainSoundFontThatCannotBeLoadedKeepsTheOldOneAndIsReported) {
  const HSTREAM stream = playSong(notesOn({0}));
  frmMidiTest& window = form();
  const HSOUNDFONT old = window.MainFont;
  const QString oldPath = window.MainFontPath;
  dialogs_->answerFile(folder_.file(QStringLiteral("missing.sf2")));
  dialogs_->answerMessage();
  window.btnreplace_Click();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't load the SoundFont missing.sf2")));
  EXPECT_EQ(window.MainFont, old);
  EXPECT_TRUE(loaded(old));
  EXPECT_EQ(window.MainFontPath, oldPath);
  EXPECT_EQ(streamFonts(stream), (std::vector<Entry>{{old, -1, 0}}));
}

class DrumKits : public MixerWindowTest {
 protected:
  void SetUp() override {
    mainFont(Sf2Builder("Kits")
                 .preset(0, "Piano", Waveform::Sine)
                 .drumKit(0, "Standard", Waveform::Noise)
                 .drumKit(8, "Room", Waveform::Saw)
                 .drumKit(16, "Power", Waveform::Square)
                 .drumKit(25, "Electronic", Waveform::Sine));
  }
};

TEST_F(DrumKits, TheListShowsTheMainSoundFontsKitsAndAPickSendsItsPreset) {
  const HSTREAM stream = playSong(notesOn({9}));
  frmMidiTest& window = form();
  window.show();
  window.Option1[9]->setChecked(true);
  ASSERT_EQ(window.LstDrum->count(), 4);
  EXPECT_EQ(window.DrumKitNames, (QStringList{"Standard", "Room", "Power", "Electronic"}));
  EXPECT_EQ(window.DrumKitPresets, (std::vector<int>{0, 8, 16, 25}));

  userClick(window.LstDrum, 1);
  EXPECT_EQ(sent(9, MIDI_EVENT_PROGRAM), std::vector<DWORD>{8});
  letPlay(stream);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 9, MIDI_EVENT_PROGRAM), 8U);
  EXPECT_EQ(window.Label3[9]->text(), QStringLiteral("Room"));
  EXPECT_FALSE(window.Option1[9]->isChecked());
  EXPECT_FALSE(window.DrumKitChosen);

  window.CmdDrum->click();
  EXPECT_TRUE(window.DrumKitChosen);
  EXPECT_FALSE(window.LstDrum->isVisible());
  EXPECT_FALSE(window.CmdDrum->isVisible());

  dialogs_->answerFile(QString());
  window.CmdSF2[4]->click();
  EXPECT_FALSE(window.DrumKitChosen) << "a SoundFont choice forgets the confirmed kit";
}

TEST_F(DrumKits, AMainSoundFontWithoutKitsGivesAnEmptyListStillWithItsButton) {
  mainFont(Sf2Builder("Melodic").preset(0, "Piano", Waveform::Sine));
  frmMidiTest& window = form();
  window.show();
  window.Drum();
  EXPECT_EQ(window.LstDrum->count(), 0);
  EXPECT_TRUE(window.CmdDrum->isVisible());
}

TEST_F(SoundFonts, TheProgramAndVolumeSwitchReportsItsState) {
  frmMidiTest& window = form();
  dialogs_->answerMessage().answerMessage();
  window.CkPg->setChecked(true);
  window.CkPg->setChecked(false);
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Program Change & Volume Disabled"));
  EXPECT_EQ(dialogs_->messages()[1].text, QStringLiteral("Program Change & Volume Enabled"));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brevanto Polyfont")) << "the program's title";
}

TEST_F(SoundFonts, MultitraksTurnsOnTheMultiSoundFontMode) {
  frmMidiTest& window = form();
  window.CmdMulti->click();
  EXPECT_TRUE(window.MultiFontMode);
  EXPECT_TRUE(window.btnConvert->isEnabled());
  EXPECT_TRUE(window.CmdVqr->isEnabled());
}

}  // namespace
