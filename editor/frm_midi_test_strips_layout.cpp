// The sixteen channel strips and the instrument and drum-kit lists beside them.

#include "common/channel_mixer.h"
#include "editor/frm_midi_test.h"

namespace partivo {

QWidget* frmMidiTest::buildChannelStrips() {
  auto* mixer = new common::ChannelMixer(common::ChannelStripDesign{}, this);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const common::ChannelStrip& strip = *mixer->strips[static_cast<std::size_t>(ch)];
    Option1[ch] = strip.selector;
    Label3[ch] = strip.name;
    Label2[ch] = strip.number;
    Check1[ch] = strip.onOff;
    Slider4[ch] = strip.pan;
    Slider3[ch] = strip.reverb;
    Slider1[ch] = strip.chorus;
    Slider2[ch] = strip.volume;
  }
  List3 = mixer->instruments;
  LstDrum = mixer->drumKits;
  CmdDrum = mixer->drumKitsOk;
  return mixer;
}

}  // namespace partivo
