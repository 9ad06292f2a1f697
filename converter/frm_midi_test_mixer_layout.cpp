// The channel strips and the frame of the equaliser, SoundFont volume, pitch and tempo sliders.

#include "converter/frm_midi_test.h"
#include "converter/slider_factory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace sondrel {
namespace {

// Rows of a channel strip, top to bottom.
enum StripRow { kInstrumentRow, kSoloRow, kMuteRow, kPanRow, kReverbRow, kChorusRow, kPitchRow, kPitchLabelRow, kVolumeRow };

}  // namespace

QWidget* frmMidiTest::buildChannelStrips() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(2);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Option1[ch] = new QRadioButton(box);
    Label2[ch] = new QLabel(QString::number(ch + 1), box);
    Label2[ch]->setAlignment(Qt::AlignCenter);
    Check1[ch] = new QCheckBox(box);
    Slider4[ch] = makeSlider(Qt::Horizontal, 0, 127, 64, box);
    Slider3[ch] = makeSlider(Qt::Horizontal, 0, 127, 0, box);
    Slider1[ch] = makeSlider(Qt::Horizontal, 0, 127, 0, box);
    StoneSingle[ch] = makeSlider(Qt::Horizontal, -24, 24, 0, box);
    LblPit[ch] = new QLabel(box);
    LblPit[ch]->setAlignment(Qt::AlignCenter);
    LblPit[ch]->setToolTip(QStringLiteral("Value - Reset"));
    Slider2[ch] = makeTopDownSlider(0, 127, 0, box);
    Slider2[ch]->setMinimumHeight(120);
    for (QWidget* control : {static_cast<QWidget*>(Slider4[ch]), static_cast<QWidget*>(Slider3[ch]),
                             static_cast<QWidget*>(Slider1[ch]), static_cast<QWidget*>(StoneSingle[ch])}) {
      control->setMaximumWidth(56);
    }
    grid->addWidget(Option1[ch], kInstrumentRow, ch, Qt::AlignHCenter);
    grid->addWidget(Label2[ch], kSoloRow, ch);
    grid->addWidget(Check1[ch], kMuteRow, ch, Qt::AlignHCenter);
    grid->addWidget(Slider4[ch], kPanRow, ch);
    grid->addWidget(Slider3[ch], kReverbRow, ch);
    grid->addWidget(Slider1[ch], kChorusRow, ch);
    grid->addWidget(StoneSingle[ch], kPitchRow, ch);
    grid->addWidget(LblPit[ch], kPitchLabelRow, ch);
    grid->addWidget(Slider2[ch], kVolumeRow, ch, Qt::AlignHCenter);
  }
  return box;
}

QWidget* frmMidiTest::buildFrame1() {
  Frame1 = new QGroupBox(
      QStringLiteral(" 80       200      1500    4000     7500      10000    12000   Volume Pitch  Tempo"), this);
  auto* grid = new QGridLayout(Frame1);
  // The seven equaliser bands take columns 0 to 6.
  SldVol = makeTopDownSlider(0, 10, 5, Frame1);
  TextR = new QLineEdit(Frame1);
  TextR->setMaximumWidth(40);
  Sldtone = makeTopDownSlider(-24, 24, 0, Frame1);
  lblPitch = new QLabel(Frame1);
  lblPitch->setToolTip(QStringLiteral("click to set Pitch Default"));
  sldTempo = makeSlider(Qt::Vertical, 0, 20, 10, Frame1);
  lblBPM = new QLabel(Frame1);
  grid->addWidget(SldVol, 0, 7, Qt::AlignHCenter);
  grid->addWidget(TextR, 1, 7);
  grid->addWidget(Sldtone, 0, 8, Qt::AlignHCenter);
  grid->addWidget(lblPitch, 1, 8, Qt::AlignHCenter);
  grid->addWidget(sldTempo, 0, 9, Qt::AlignHCenter);
  grid->addWidget(lblBPM, 1, 9, Qt::AlignHCenter);
  return Frame1;
}

}  // namespace sondrel
