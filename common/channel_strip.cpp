#include "common/channel_strip.h"

#include "common/elided_label.h"
#include "common/ranged_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace common {
namespace {

constexpr int kStripWidth = 50;
constexpr int kVolumeHeight = 112;
constexpr int kControllerMaximum = 127;
constexpr int kCentrePan = 64;
constexpr int kTranspositionSpan = 24;

QLabel* makeCentredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedHeight(label->fontMetrics().height() + 2);
  return label;
}

}  // namespace

ChannelStrip::ChannelStrip(int channel, const ChannelStripDesign& design, QWidget* parent) : QWidget(parent) {
  setFixedWidth(kStripWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  selector = new QRadioButton(this);
  // The windows clear a selector after use themselves, which an exclusive radio button refuses.
  selector->setAutoExclusive(false);
  column->addWidget(selector, 0, Qt::AlignHCenter);
  name = new ElidedLabel(this);
  name->setAlignment(Qt::AlignCenter);
  column->addWidget(name);
  if (design.soundFontButton) {
    soundFont = new QPushButton(QStringLiteral("C"), this);
    soundFont->setFixedWidth(kStripWidth / 2);
    column->addWidget(soundFont, 0, Qt::AlignHCenter);
  }
  number = makeCentredLabel(QString::number(channel + 1), this);
  column->addWidget(number);
  onOff = new QCheckBox(this);
  column->addWidget(onOff, 0, Qt::AlignHCenter);
  pan = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, kCentrePan, this);
  reverb = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, 0, this);
  chorus = makeRanged<QSlider>(Qt::Horizontal, 0, kControllerMaximum, 0, this);
  for (QSlider* slider : {pan, reverb, chorus}) column->addWidget(slider);
  if (design.ownTransposition) {
    transposition = makeRanged<QSlider>(Qt::Horizontal, -kTranspositionSpan, kTranspositionSpan, 0, this);
    column->addWidget(transposition);
    transpositionValue = makeCentredLabel(QString(), this);
    column->addWidget(transpositionValue);
  }
  volume = design.volumeTopDown ? makeTopDownSlider(0, kControllerMaximum, 0, this)
                                : makeRanged<QSlider>(Qt::Vertical, 0, kControllerMaximum, 0, this);
  volume->setFixedHeight(kVolumeHeight);
  column->addWidget(volume, 0, Qt::AlignHCenter);
}

int ChannelStrip::fixedWidth() { return kStripWidth; }

}  // namespace common
