// The channel records and strips before a new file is loaded.

#include "editor/frm_midi_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace partivo {
namespace {

constexpr std::int16_t kCentrePan = 64;
constexpr std::int16_t kUnusedChannel = -1;

}  // namespace

// Reverb and chorus stay as the last channel scan found them, and the pan, reverb, chorus and
// instrument controls keep their state until the next scan sets the channels in use.
void frmMidiTest::ZeroVariables() {
  for (int ch = 0; ch < kChannelCount; ++ch) {
    ChannelRecord& record = ChannelState[ch];
    record.Pan = kCentrePan;
    record.UsedChannel = kUnusedChannel;
    record.Program = 0;
    record.State = 0;
    record.Volume = 0;
    record.ProgramChanged = 0;
    record.VolumeChanged = 0;
    Slider2[ch]->setValue(0);
    Slider2[ch]->setEnabled(false);
    Label2[ch]->setEnabled(true);
    Check1[ch]->setChecked(false);
  }
  lblPitch->setText(QStringLiteral("0"));
}

}  // namespace partivo
