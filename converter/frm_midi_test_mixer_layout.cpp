// The channel strips, the instrument and SoundFont choosers beside them, and the frame of the
// equaliser, compressor, SoundFont volume, pitch and tempo sliders; and the connection of their
// handlers.

#include "converter/frm_midi_test.h"
#include "common/channel_mixer.h"
#include "common/control_events.h"
#include "common/ranged_controls.h"
#include "common/text_room.h"
#include "platform/forms/label_click.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace sondrel {

QWidget* frmMidiTest::buildChannelStrips() {
  const common::ChannelStripDesign design{.soundFontButton = true, .ownTransposition = true, .volumeTopDown = true};
  auto* mixer = new common::ChannelMixer(design, this);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const common::ChannelStrip& strip = *mixer->strips[static_cast<std::size_t>(ch)];
    Option1[ch] = strip.selector;
    Label3[ch] = strip.name;
    CmdSF2[ch] = strip.soundFont;
    CmdSF2[ch]->setToolTip(QStringLiteral("ChangeSf2"));
    Label2[ch] = strip.number;
    Check1[ch] = strip.onOff;
    Slider4[ch] = strip.pan;
    Slider3[ch] = strip.reverb;
    Slider1[ch] = strip.chorus;
    StoneSingle[ch] = strip.transposition;
    LblPit[ch] = strip.transpositionValue;
    LblPit[ch]->setToolTip(QStringLiteral("Value - Reset"));
    Slider2[ch] = strip.volume;
  }
  List3 = mixer->instruments;
  LstDrum = mixer->drumKits;
  CmdDrum = mixer->drumKitsOk;
  btnreplace = new QPushButton(QStringLiteral("Replace SF2"), mixer);
  CmdMulti = new QPushButton(QStringLiteral("Multitraks"), mixer);
  CkPg = new QCheckBox(QStringLiteral("PgVol"), mixer);
  CkPg->setToolTip(QStringLiteral("Disable P.Change & Volume"));
  for (QWidget* control : {static_cast<QWidget*>(btnreplace), static_cast<QWidget*>(CmdMulti),
                           static_cast<QWidget*>(CkPg)}) {
    mixer->addBelowLists(control);
  }
  return mixer;
}

QWidget* frmMidiTest::buildFrame1() {
  Frame1 = new QGroupBox(
      QStringLiteral(" 80       200      1500    4000     7500      10000    12000   Volume Pitch  Tempo"), this);
  auto* grid = new QGridLayout(Frame1);
  for (int band = 0; band < kEqualizerBands; ++band) {
    sldEQ[static_cast<std::size_t>(band)] = common::makeTopDownSlider(-10, 10, 0, Frame1);
    grid->addWidget(sldEQ[static_cast<std::size_t>(band)], 0, band, Qt::AlignHCenter);
  }
  SldVol = common::makeTopDownSlider(1, 10, 5, Frame1);
  TextR = new QLineEdit(Frame1);
  TextR->setMaximumWidth(40);
  Sldtone = common::makeTopDownSlider(-24, 24, 0, Frame1);
  lblPitch = new QLabel(Frame1);
  lblPitch->setToolTip(QStringLiteral("click to set Pitch Default"));
  common::reserveWidthFor(lblPitch, QStringLiteral("-00"));
  sldTempo = common::makeRanged<QSlider>(Qt::Vertical, 0, 20, 10, Frame1);
  lblBPM = new QLabel(Frame1);
  common::reserveWidthFor(lblBPM, QStringLiteral("0000.0"));
  grid->addWidget(SldVol, 0, 7, Qt::AlignHCenter);
  grid->addWidget(TextR, 1, 7);
  grid->addWidget(Sldtone, 0, 8, Qt::AlignHCenter);
  grid->addWidget(lblPitch, 1, 8, Qt::AlignHCenter);
  grid->addWidget(sldTempo, 0, 9, Qt::AlignHCenter);
  grid->addWidget(lblBPM, 1, 9, Qt::AlignHCenter);

  chkEqualizer = new QCheckBox(QStringLiteral("Peaking Equalizer"), Frame1);
  chkEqualizer->setChecked(true);
  CmdReset = new QPushButton(QStringLiteral("Reset Eq."), Frame1);
  chkPhaser = new QCheckBox(QStringLiteral("Compressore"), Frame1);
  chkPhaser->setToolTip(QStringLiteral("Compressor"));
  sldPhaser[1] = common::makeRanged<QSlider>(Qt::Horizontal, 2, 15, 2, Frame1);
  sldPhaser[1]->setEnabled(false);
  grid->addWidget(chkEqualizer, 1, 0, 1, 4);
  grid->addWidget(CmdReset, 1, 4, 1, 3);
  grid->addWidget(chkPhaser, 2, 0, 1, 4);
  grid->addWidget(sldPhaser[1], 2, 4, 1, 6);
  return Frame1;
}

void frmMidiTest::connectMixer() {
  for (int i = 0; i < kChannelCount; ++i) {
    const auto ch = static_cast<std::int16_t>(i);
    connect(Check1[i], &QCheckBox::toggled, this, [this, ch] { Check1_Click(ch); });
    forms::onLabelClick(Label2[i], [this, ch] { Label2_Click(ch); });
    connect(Slider2[i], &QSlider::valueChanged, this, [this, ch] { Slider2_Change(ch); });
    connect(Slider4[i], &QSlider::valueChanged, this, [this, ch] { Slider4_Change(ch); });
    connect(Slider3[i], &QSlider::valueChanged, this, [this, ch] { Slider3_Change(ch); });
    connect(Slider1[i], &QSlider::valueChanged, this, [this, ch] { Slider1_Change(ch); });
    connect(StoneSingle[i], &QSlider::valueChanged, this, [this, ch] { StoneSingle_Change(ch); });
    forms::onLabelClick(LblPit[i], [this, ch] { LblPit_Click(ch); });
    // Selecting one strip's instrument button clears the others, as option buttons of one frame do.
    connect(Option1[i], &QRadioButton::toggled, this, [this, ch](bool selected) {
      if (!selected) return;
      for (QRadioButton* other : Option1) {
        if (other != Option1[static_cast<std::size_t>(ch)]) other->setChecked(false);
      }
      Option1_Click(ch);
    });
    // A click on the selected button keeps it selected and runs its handler again.
    connect(Option1[i], &QRadioButton::clicked, this, [this, ch](bool selected) {
      if (!selected) Option1[static_cast<std::size_t>(ch)]->setChecked(true);
    });
    connect(CmdSF2[i], &QPushButton::clicked, this, [this, ch] { CmdSF2_Click(ch); });
  }
  connect(Sldtone, &QSlider::valueChanged, this, &frmMidiTest::Sldtone_Change);
  forms::onLabelClick(lblPitch, [this] { lblPitch_Click(); });

  connect(chkEqualizer, &QCheckBox::toggled, this, &frmMidiTest::chkEqualizer_Click);
  for (int band = 0; band < kEqualizerBands; ++band) {
    const auto index = static_cast<std::int16_t>(band);
    QSlider* slider = sldEQ[static_cast<std::size_t>(band)];
    connect(slider, &QSlider::valueChanged, this, [this, index] { sldEQ_Change(index); });
    common::onScroll(slider, [this, index] { sldEQ_Scroll(index); });
  }
  connect(CmdReset, &QPushButton::clicked, this, &frmMidiTest::CmdReset_Click);
  connect(chkPhaser, &QCheckBox::toggled, this, &frmMidiTest::chkPhaser_Click);
  common::onScroll(sldPhaser[1], [this] { sldPhaser_Scroll(1); });
  common::onScroll(SldVol, [this] { SldVol_Scroll(); });

  common::onListClick(List3, [this] { List3_Click(); });
  common::onListClick(LstDrum, [this] { LstDrum_Click(); });
  connect(CmdDrum, &QPushButton::clicked, this, &frmMidiTest::CmdDrum_Click);
  connect(btnreplace, &QPushButton::clicked, this, &frmMidiTest::btnreplace_Click);
  connect(CmdMulti, &QPushButton::clicked, this, &frmMidiTest::CmdMulti_Click);
  connect(CkPg, &QCheckBox::toggled, this, &frmMidiTest::CkPg_Click);
}

}  // namespace sondrel
