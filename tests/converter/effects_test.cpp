// The equaliser and the compressor on the playing stream, read back from the engine, and the
// SoundFont volume on every SoundFont in use.

#include "tests/converter/mixer_window.h"

#include "platform/audio/bass_fx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using mixer_testing::MixerWindowTest;
using sondrel::frmMidiTest;

class Effects : public MixerWindowTest {
 protected:
  static std::optional<BASS_BFX_PEAKEQ> band(HFX fx, int number) {
    BASS_BFX_PEAKEQ record{};
    record.lBand = number;
    if (BASS_FXGetParameters(fx, &record) == kFalse) return std::nullopt;
    return record;
  }

  static std::optional<BASS_BFX_COMPRESSOR2> compressor(HFX fx) {
    BASS_BFX_COMPRESSOR2 record{};
    if (BASS_FXGetParameters(fx, &record) == kFalse) return std::nullopt;
    return record;
  }

  // A user's drag of a slider to value.
  static void drag(QSlider* slider, int value) {
    slider->setSliderPosition(value);
    slider->triggerAction(QAbstractSlider::SliderMove);
  }
};

TEST_F(Effects, TheEqualiserHasSevenBandsWhoseGainsComeFromTheSliders) {
  playSong(notesOn({0}));
  frmMidiTest& window = form();
  window.sldEQ[4]->setValue(3);
  window.chkEqualizer_Click();
  ASSERT_NE(window.EqFx, 0U);
  const std::array<float, 7> centres = {80, 200, 1500, 4000, 7500, 10000, 12000};
  for (int i = 0; i < 7; ++i) {
    const auto record = band(window.EqFx, i);
    ASSERT_TRUE(record) << i;
    EXPECT_EQ(record->fCenter, centres[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(record->fBandwidth, 2.5F) << i;
    EXPECT_EQ(record->fQ, 1.0F) << i;
    EXPECT_EQ(record->fGain, i == 4 ? -3.0F : 0.0F) << i;
    EXPECT_EQ(record->lChannel, BASS_BFX_CHANALL) << i;
  }
  const auto effects = audio::CallLog::callsOf("BASS_ChannelSetFX");
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back().arguments, (std::vector<std::int64_t>{BASS_FX_BFX_PEAKEQ, 0}));
}

TEST_F(Effects, ABandDraggedToTheTopGetsTenDecibelsAndResetFlattensAll) {
  playSong(notesOn({0}));
  frmMidiTest& window = form();
  window.chkEqualizer_Click();
  drag(window.sldEQ[2], -10);
  EXPECT_EQ(band(window.EqFx, 2)->fGain, 10.0F);
  EXPECT_EQ(band(window.EqFx, 2)->fCenter, 1500.0F);
  EXPECT_EQ(window.sldEQ[2]->toolTip(), QStringLiteral("10"));
  window.sldEQ[5]->setValue(4);
  window.CmdReset->click();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(band(window.EqFx, i)->fGain, 0.0F) << i;
}

TEST_F(Effects, UntickingRemovesTheEqualiserAndTickingSetsUpAFreshOne) {
  const HSTREAM stream = playSong(notesOn({0}));
  frmMidiTest& window = form();
  window.chkEqualizer_Click();
  window.sldEQ[1]->setValue(-7);
  const HFX first = window.EqFx;
  window.chkEqualizer->setChecked(false);
  EXPECT_FALSE(band(first, 1)) << "removed from the stream";
  window.chkEqualizer->setChecked(true);
  EXPECT_NE(window.EqFx, first);
  EXPECT_EQ(band(window.EqFx, 1)->fGain, 7.0F);
  EXPECT_EQ(audio::CallLog::callsOf("BASS_ChannelSetFX").back().handle, stream);
}

TEST_F(Effects, TheCompressorRunsBeforeTheEqualiserWithItsSixParameters) {
  playSong(notesOn({0}));
  frmMidiTest& window = form();
  EXPECT_FALSE(window.sldPhaser[1]->isEnabled());
  window.chkPhaser->setChecked(true);
  EXPECT_TRUE(window.sldPhaser[1]->isEnabled());
  const auto record = compressor(window.CompressorFx);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->fGain, 2.0F);
  EXPECT_EQ(record->fThreshold, -15.0F);
  EXPECT_EQ(record->fRatio, 3.0F);
  EXPECT_EQ(record->fAttack, 10.0F);
  EXPECT_EQ(record->fRelease, 200.0F);
  EXPECT_EQ(record->lChannel, BASS_BFX_CHANALL);
  EXPECT_EQ(audio::CallLog::callsOf("BASS_ChannelSetFX").back().arguments,
            (std::vector<std::int64_t>{BASS_FX_BFX_COMPRESSOR2, 1}));

  drag(window.sldPhaser[1], 12);
  const auto moved = compressor(window.CompressorFx);
  EXPECT_EQ(moved->fGain, 12.0F);
  EXPECT_EQ(moved->fThreshold, -15.0F) << "only the gain changes";

  const HFX fx = window.CompressorFx;
  window.chkPhaser->setChecked(false);
  EXPECT_FALSE(compressor(fx));
  EXPECT_FALSE(window.sldPhaser[1]->isEnabled());
  EXPECT_EQ(window.sldPhaser[1]->value(), 2);
}

TEST_F(Effects, TheSoundFontVolumeReachesTheMainAndEveryChannelSoundFont) {
  frmMidiTest& window = form();
  const HSOUNDFONT own = BASS_MIDI_FontInit(window.MainFontPath.toUtf8().constData(), 0);
  ASSERT_NE(own, 0U);
  window.ChannelFonts[0] = own;
  window.FontCount = 1;

  drag(window.SldVol, 3);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(window.MainFont), 0.7F);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(own), 0.7F);
  EXPECT_EQ(window.TextR->text(), QStringLiteral("7"));

  drag(window.SldVol, 10);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(window.MainFont), 0.0F);
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(own), 0.0F);
  EXPECT_EQ(window.TextR->text(), QStringLiteral("0"));

  window.SldVol->setValue(1);
  EXPECT_EQ(window.TextR->text(), QStringLiteral("0")) << "a value set by code is no user's move";
  window.SldVol_Scroll();
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(window.MainFont), 0.9F);
  EXPECT_EQ(window.TextR->text(), QStringLiteral("9"));
  BASS_MIDI_FontFree(own);
}

}  // namespace
