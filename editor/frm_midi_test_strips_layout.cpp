// The sixteen channel strips and the instrument and drum-kit lists beside them.

#include "editor/frm_midi_test.h"
#include "editor/ranged_control.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace partivo {
namespace {

// Rows of a channel strip, top to bottom.
enum StripRow { kInstrumentRow, kNameRow, kSoloRow, kMuteRow, kPanRow, kReverbRow, kChorusRow, kVolumeRow };

constexpr int kControllerMaximum = 127;
constexpr int kCentrePan = 64;

}  // namespace

QWidget* frmMidiTest::buildChannelStrips() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(2);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Option1[ch] = new QRadioButton(box);
    // The program unselects a selector after use, which an exclusive radio button refuses.
    Option1[ch]->setAutoExclusive(false);
    Label3[ch] = new QLabel(box);
    Label3[ch]->setWordWrap(true);
    Label2[ch] = new QLabel(QString::number(ch + 1), box);
    Label2[ch]->setAlignment(Qt::AlignCenter);
    Check1[ch] = new QCheckBox(box);
    Slider4[ch] = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, kCentrePan, box);
    Slider3[ch] = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, 0, box);
    Slider1[ch] = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, 0, box);
    Slider2[ch] = makeRanged<QSlider>(Qt::Vertical, 0, kControllerMaximum, 0, box);
    Slider2[ch]->setMinimumHeight(120);
    for (QSlider* slider : {Slider4[ch], Slider3[ch], Slider1[ch]}) slider->setMaximumWidth(56);
    grid->addWidget(Option1[ch], kInstrumentRow, ch, Qt::AlignHCenter);
    grid->addWidget(Label3[ch], kNameRow, ch);
    grid->addWidget(Label2[ch], kSoloRow, ch);
    grid->addWidget(Check1[ch], kMuteRow, ch, Qt::AlignHCenter);
    grid->addWidget(Slider4[ch], kPanRow, ch);
    grid->addWidget(Slider3[ch], kReverbRow, ch);
    grid->addWidget(Slider1[ch], kChorusRow, ch);
    grid->addWidget(Slider2[ch], kVolumeRow, ch, Qt::AlignHCenter);
  }
  return box;
}

QWidget* frmMidiTest::buildInstrumentLists() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  List3 = new QListWidget(panel);
  LstDrum = new QListWidget(panel);
  CmdDrum = new QPushButton(QStringLiteral("Ok"), panel);
  for (QWidget* control : {static_cast<QWidget*>(List3), static_cast<QWidget*>(LstDrum),
                           static_cast<QWidget*>(CmdDrum)}) {
    control->hide();
    layout->addWidget(control);
  }
  return panel;
}

}  // namespace partivo
