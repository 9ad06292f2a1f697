// The channel strips: the scan's presets, mute, solo, volume and transposition, and the resets
// of a new song.

#include "common/elided_label.h"
#include "tests/converter/mixer_window.h"
#include "platform/audio/bass_fx.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using mixer_testing::MixerWindowTest;
using sondrel::frmMidiTest;
using testing_support::MidiFixture;

class Mixer : public MixerWindowTest {};

TEST_F(Mixer, TheScanPresetsTheStripsOfSoundingChannelsFromTheSong) {
  MidiFixture song;
  song.track().tempo(500000);
  song.controller(0, 7, 90).controller(0, 10, 30).controller(0, 91, 50).controller(0, 93, 20).programChange(0, 24);
  song.programChange(3, 56).noteOn(0, 60, 90).noteOn(3, 62, 90).noteOn(9, 36, 90).after(120 * 480);
  song.noteOff(0, 60).noteOff(3, 62).noteOff(9, 36);
  const HSTREAM stream = playSong(song);
  frmMidiTest& window = form();
  window.ReadFile();

  EXPECT_EQ(window.Slider2[0]->value(), 127 - 90);
  EXPECT_TRUE(window.Slider2[0]->isEnabled());
  EXPECT_EQ(window.Slider4[0]->value(), 30);
  EXPECT_EQ(window.Slider3[0]->value(), 50);
  EXPECT_EQ(window.Slider1[0]->value(), 20);
  EXPECT_TRUE(window.Check1[0]->isChecked());
  EXPECT_EQ(window.Label3[0]->text(), QStringLiteral("Nylon String Guitar"));
  EXPECT_EQ(window.ChannelState[0].LoadState, 2);

  EXPECT_EQ(window.Slider2[3]->value(), 127 - 100) << "no volume in the song: the General MIDI default";
  EXPECT_EQ(window.Label3[3]->text(), QStringLiteral("Trumpet"));
  EXPECT_EQ(window.Label3[9]->text(), QStringLiteral("drums"));

  for (const int silent : {1, 2, 15}) {
    EXPECT_FALSE(window.Slider2[silent]->isEnabled()) << silent;
    EXPECT_EQ(window.Slider2[silent]->value(), 127) << silent;
    EXPECT_FALSE(window.Check1[silent]->isChecked()) << silent;
  }

  // The stream plays with what the strips show.
  EXPECT_EQ(lastSent(0, MIDI_EVENT_VOLUME), 90U);
  letPlay(stream);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_VOLUME), 90U);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_PAN), 30U);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 3, MIDI_EVENT_VOLUME), 100U);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 1, MIDI_EVENT_VOLUME), 0U);
  EXPECT_EQ(window.SongBytes, QByteArray::fromStdString(song.bytes()));
}

struct StripControlCase {
  const char* name;
  QSlider* (*control)(frmMidiTest& window, std::size_t channel);
  int value;
  DWORD event;
  DWORD heard;  // the value the stream plays with
};

class StripControl : public MixerWindowTest, public testing::WithParamInterface<StripControlCase> {};

TEST_P(StripControl, EachStripControlActsOnThePlayingStream) {
  const HSTREAM stream = playSong(notesOn({5}));
  frmMidiTest& window = form();
  window.ReadFile();
  GetParam().control(window, 5)->setValue(GetParam().value);
  letPlay(stream);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 5, GetParam().event), GetParam().heard);
}

QSlider* volume(frmMidiTest& window, std::size_t ch) { return window.Slider2[ch]; }
QSlider* pan(frmMidiTest& window, std::size_t ch) { return window.Slider4[ch]; }
QSlider* reverb(frmMidiTest& window, std::size_t ch) { return window.Slider3[ch]; }
QSlider* chorus(frmMidiTest& window, std::size_t ch) { return window.Slider1[ch]; }
QSlider* ownPitch(frmMidiTest& window, std::size_t ch) { return window.StoneSingle[ch]; }

INSTANTIATE_TEST_SUITE_P(Table, StripControl,
                         testing::Values(StripControlCase{"volume", volume, 50, MIDI_EVENT_VOLUME, 77},
                                         StripControlCase{"pan", pan, 20, MIDI_EVENT_PAN, 20},
                                         StripControlCase{"reverb", reverb, 70, MIDI_EVENT_REVERB, 70},
                                         StripControlCase{"chorus", chorus, 33, MIDI_EVENT_CHORUS, 33},
                                         StripControlCase{"pitch", ownPitch, -3, MIDI_EVENT_TRANSPOSE, 103}),
                         [](const testing::TestParamInfo<StripControlCase>& param) {
                           return std::string(param.param.name);
                         });

// What mido reads from a song, as the strips should show it after the scan.
struct ExpectedStrip {
  bool sounding = false;
  int program = 0;
  int volume = 100;
};

std::array<ExpectedStrip, 16> stripsByMido(const QString& path) {
  const QByteArray json = testing_support::runPython(QStringLiteral(R"(
import json, sys, mido
strips = [{"sounding": False, "program": 0, "volume": 100} for _ in range(16)]
volumeSeen = [False] * 16
programSeen = [False] * 16
for track in mido.MidiFile(sys.argv[1]).tracks:
    for event in track:
        if event.type == "note_on":
            strips[event.channel]["sounding"] = True
        elif event.type == "program_change" and event.program != 0 and not programSeen[event.channel]:
            strips[event.channel]["program"] = event.program
            programSeen[event.channel] = True
        elif event.type == "control_change" and event.control == 7 and not volumeSeen[event.channel]:
            strips[event.channel]["volume"] = event.value
            volumeSeen[event.channel] = True
print(json.dumps(strips))
)"),
                                                     {path});
  std::array<ExpectedStrip, 16> strips{};
  const QJsonArray rows = QJsonDocument::fromJson(json).array();
  EXPECT_EQ(rows.size(), 16);
  for (qsizetype c = 0; c < rows.size() && c < 16; ++c) {
    const QJsonObject row = rows[c].toObject();
    strips[static_cast<std::size_t>(c)] = {row["sounding"].toBool(), row["program"].toInt(), row["volume"].toInt()};
  }
  return strips;
}

TEST_F(Mixer, TheFirstPlayOfAKaraokeFilePresetsTheStripsAsMidoReadsThem) {
  const QString path = testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path());
  ASSERT_NE(openSong(path), 0U);
  frmMidiTest& window = form();
  window.CmdPlay_Click();
  const std::array<ExpectedStrip, 16> expected = stripsByMido(path);
  for (std::size_t c = 0; c < 16; ++c) {
    EXPECT_EQ(window.Check1[c]->isChecked(), expected[c].sounding) << c;
    if (!expected[c].sounding) continue;
    EXPECT_EQ(window.Slider2[c]->value(), 127 - expected[c].volume) << c;
    if (c == sondrel::kDrumChannel) {
      EXPECT_EQ(window.Label3[c]->text(), QStringLiteral("drums"));
    } else {
      EXPECT_EQ(window.ChannelState[c].Program, expected[c].program) << c;
      EXPECT_EQ(window.Label3[c]->text(), window.GetPatch(static_cast<std::int16_t>(expected[c].program))) << c;
    }
  }
}

TEST_F(Mixer, ASongThatCanNoLongerBeReadIsReportedAndPresetsNothing) {
  playSong(notesOn({0}));
  frmMidiTest& window = form();
  window.MidiPath = folder_.file(QStringLiteral("gone.mid"));
  dialogs_->answerMessage();
  window.ReadFile();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.contains(QStringLiteral("gone.mid")));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_FALSE(window.Check1[0]->isChecked());
}

TEST_F(Mixer, MutingAndUnmutingBringsBackTheSongsVolume) {
  playSong(MidiFixture().track().controller(3, 7, 100).noteOn(3, 60, 90).after(8 * 480).noteOff(3, 60));
  frmMidiTest& window = form();
  window.ReadFile();
  ASSERT_EQ(window.Slider2[3]->value(), 27);
  window.Slider2[3]->setValue(60);
  EXPECT_EQ(lastSent(3, MIDI_EVENT_VOLUME), 67U);

  window.Check1[3]->setChecked(false);
  EXPECT_EQ(window.Slider2[3]->value(), 127);
  EXPECT_FALSE(window.Slider2[3]->isEnabled());
  EXPECT_EQ(lastSent(3, MIDI_EVENT_VOLUME), 0U);

  window.Check1[3]->setChecked(true);
  EXPECT_EQ(window.Slider2[3]->value(), 27) << "the song's volume, not the user's last setting";
  EXPECT_TRUE(window.Slider2[3]->isEnabled());
  EXPECT_EQ(lastSent(3, MIDI_EVENT_VOLUME), 100U);
  EXPECT_EQ(window.ChannelState[3].VolumeSet, -1);
}

TEST_F(Mixer, SoloSilencesTheOtherChannelsUntilItsLabelIsClickedAgain) {
  playSong(notesOn({2, 4, 6}));
  frmMidiTest& window = form();
  window.ReadFile();
  window.Check1[2]->setChecked(false);
  clearLog();

  userClick(window.Label2[4]);
  EXPECT_TRUE(window.SoloOn);
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(window.Label2[c]->isEnabled(), c == 4) << c;
    EXPECT_EQ(lastSent(c, MIDI_EVENT_VOLUME), c == 4 ? std::nullopt : std::optional<DWORD>(0)) << c;
  }
  window.Slider2[6]->setValue(7);
  EXPECT_EQ(lastSent(6, MIDI_EVENT_VOLUME), 120U) << "moving a volume slider brings its channel back";

  window.Label2_Click(4);
  EXPECT_FALSE(window.SoloOn);
  EXPECT_EQ(lastSent(4, MIDI_EVENT_VOLUME), 100U);
  EXPECT_EQ(lastSent(6, MIDI_EVENT_VOLUME), 120U);
  EXPECT_EQ(lastSent(2, MIDI_EVENT_VOLUME), 0U) << "a muted channel stays silent";
  EXPECT_EQ(lastSent(0, MIDI_EVENT_VOLUME), 0U) << "a channel without notes stays silent";
  for (int c = 0; c < 16; ++c) EXPECT_TRUE(window.Label2[c]->isEnabled()) << c;
}

TEST_F(Mixer, TheSoloLabelOfAMutedChannelDoesNothing) {
  playSong(notesOn({2, 4}));
  frmMidiTest& window = form();
  window.ReadFile();
  window.Check1[2]->setChecked(false);
  clearLog();
  window.Label2_Click(2);
  EXPECT_FALSE(window.SoloOn);
  EXPECT_TRUE(sent(4, MIDI_EVENT_VOLUME).empty());
}

struct TransposeCase {
  const char* name;
  int global;       // Sldtone, moved last
  int ownOfTwo;     // StoneSingle(2), moved first
  DWORD channel2;   // last transposition sent to channel 2
  DWORD channel5;   // ... to channel 5
  const char* globalLabel;
  const char* ownLabel;
};

class Transposition : public MixerWindowTest, public testing::WithParamInterface<TransposeCase> {};

TEST_P(Transposition, EveryChannelButTheDrumsGetsTheGlobalShiftPlusItsOwn) {
  frmMidiTest& window = form();
  window.StoneSingle[2]->setValue(GetParam().ownOfTwo);
  window.Sldtone->setValue(GetParam().global);
  EXPECT_EQ(lastSent(2, MIDI_EVENT_TRANSPOSE), GetParam().channel2);
  EXPECT_EQ(lastSent(5, MIDI_EVENT_TRANSPOSE), GetParam().channel5);
  EXPECT_TRUE(sent(9, MIDI_EVENT_TRANSPOSE).empty()) << "the drum channel is never transposed";
  EXPECT_EQ(window.lblPitch->text(), QString::fromUtf8(GetParam().globalLabel));
  EXPECT_EQ(window.LblPit[2]->text(), QString::fromUtf8(GetParam().ownLabel));
  EXPECT_EQ(window.channelTranspose(2), GetParam().channel2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Transposition,
    testing::Values(TransposeCase{"globalTop", -24, 0, 124, 124, "24", ""},
                    TransposeCase{"ownKeptUnderGlobal", -24, 5, 119, 124, "24", "-5"},
                    TransposeCase{"bothDown", 3, 2, 95, 97, "-3", "-2"},
                    TransposeCase{"ownUp", 1, -12, 111, 99, "-1", "12"}),
    [](const testing::TestParamInfo<TransposeCase>& param) { return std::string(param.param.name); });

TEST_F(Mixer, ClickingThePitchLabelsResetsTheirSliders) {
  frmMidiTest& window = form();
  window.StoneSingle[2]->setValue(5);
  window.Sldtone->setValue(-24);
  window.LblPit_Click(2);
  EXPECT_EQ(window.StoneSingle[2]->value(), 0);
  EXPECT_EQ(lastSent(2, MIDI_EVENT_TRANSPOSE), 124U);
  window.lblPitch_Click();
  EXPECT_EQ(window.Sldtone->value(), 0);
  EXPECT_EQ(lastSent(2, MIDI_EVENT_TRANSPOSE), 100U);
  EXPECT_EQ(window.lblPitch->text(), QStringLiteral("0"));
  window.StoneSingle[9]->setValue(4);
  EXPECT_TRUE(sent(9, MIDI_EVENT_TRANSPOSE).empty());
}

TEST_F(Mixer, ZeroVariablesPutsTheStripsBackForANewSong) {
  playSong(notesOn({1, 3}));
  frmMidiTest& window = form();
  window.ReadFile();
  window.sldEQ[2]->setValue(-6);
  window.ZeroVariables();
  for (int c = 0; c < 16; ++c) {
    EXPECT_FALSE(window.Check1[c]->isChecked()) << c;
    EXPECT_FALSE(window.Slider2[c]->isEnabled()) << c;
    EXPECT_TRUE(window.Label2[c]->isEnabled()) << c;
    EXPECT_EQ(window.ChannelState[c].UsedChannel, -1) << c;
    EXPECT_EQ(window.ChannelState[c].Pan, 64) << c;
  }
  EXPECT_EQ(window.Slider2[1]->value(), 127) << "a channel that was on is switched off";
  EXPECT_EQ(window.Slider2[0]->value(), 0);
  EXPECT_EQ(window.Label3[0]->text(), QStringLiteral("Acoustic Grand"));
  EXPECT_EQ(window.sldEQ[2]->value(), 0);
  EXPECT_EQ(window.TextR->text(), QStringLiteral("5"));
}

TEST_F(Mixer, ClearEmptiesThePerSongStateOfTheWindow) {
  playSong(notesOn({2}));
  frmMidiTest& window = form();
  window.ReadFile();
  const QString font = window.MainFontPath;
  dialogs_->answerFile(font).answerFile(font);
  window.CmdSF2[2]->click();
  window.CmdSF2[9]->click();
  const HSOUNDFONT channelFont = window.ChannelFonts[0];
  window.StoneSingle[2]->setValue(5);
  window.chkPhaser->setChecked(true);
  window.sldPhaser[1]->setValue(9);
  const HFX compressor = window.CompressorFx;
  window.OptK[1]->setChecked(true);
  window.DrumKitChosen = true;
  window.sldTempo->setValue(4);
  sondrel::modMidiTest::TempoScale = 2.0F;

  window.Clear();
  EXPECT_EQ(window.FontCount, 0);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_FALSE(window.ChannelHasFont[i]) << i;
    EXPECT_EQ(window.ChannelFonts[i], 0U) << i;
    EXPECT_EQ(window.FontList[i].font, 0U) << i;
    EXPECT_EQ(window.FontList[i].bank, 0) << i;
    EXPECT_EQ(window.LblPit[i]->text(), QStringLiteral("0")) << i;
  }
  BASS_MIDI_FONTINFO info{};
  EXPECT_FALSE(BASS_MIDI_FontGetInfo(channelFont, &info)) << "the dropped SoundFonts are freed";
  EXPECT_EQ(window.StoneSingle[2]->value(), 0);
  EXPECT_EQ(lastSent(2, MIDI_EVENT_TRANSPOSE), 100U);
  EXPECT_FALSE(window.CmdVqr->isEnabled());
  EXPECT_FALSE(window.CmdMulti->isEnabled());
  EXPECT_TRUE(window.SongBytes.isEmpty());
  EXPECT_TRUE(window.MidiPath.isEmpty());
  EXPECT_TRUE(window.OptK[0]->isChecked());
  EXPECT_FALSE(window.OptK[1]->isChecked());
  EXPECT_FALSE(window.DrumKitChosen);
  EXPECT_FALSE(window.chkPhaser->isChecked());
  BASS_BFX_COMPRESSOR2 record{};
  EXPECT_FALSE(BASS_FXGetParameters(compressor, &record)) << "the compressor is removed from the stream";
  EXPECT_EQ(window.sldPhaser[1]->value(), 2);
  EXPECT_EQ(sondrel::modMidiTest::TempoScale.load(), 1.0F);
  EXPECT_EQ(window.lblBPM->text(), QStringLiteral("0"));
  EXPECT_EQ(window.sldTempo->value(), 10);
}

}  // namespace
