// The window's controls with their design settings. Handlers are connected by the files that
// own them; this file only builds and places.

#include "converter/frm_midi_test.h"
#include "converter/slider_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace sondrel {

void frmMidiTest::buildMenus() {
  mnuconf = menuBar()->addMenu(QStringLiteral("&Options"));
  QorvK = mnuconf->addAction(QStringLiteral("&Tolvamp Editor"));
  Snorma = mnuconf->addAction(QStringLiteral("Partivo"));
  Mmp3 = mnuconf->addAction(QStringLiteral("&LRC Creator"));
  Savec = mnuconf->addAction(QStringLiteral("Save Configuration"));
  Mnuexit = mnuconf->addAction(QStringLiteral("Exit"));
  Shelp = menuBar()->addAction(QStringLiteral("Help"));
  Sabout = menuBar()->addAction(QStringLiteral("About"));
}

QWidget* frmMidiTest::buildTransport() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  cmdOpenFP = new QPushButton(QStringLiteral("Open MidiFile"), row);
  CmdPlay = new QPushButton(QStringLiteral("Play"), row);
  Command1 = new QPushButton(QStringLiteral("Pause"), row);
  cmdStop = new QPushButton(QStringLiteral("Stop"), row);
  sldPosition = makeSlider(Qt::Horizontal, 0, 0, 0, row);
  lblTime = new QLabel(row);
  LblSfont = new QLabel(row);
  for (QWidget* control : {static_cast<QWidget*>(cmdOpenFP), static_cast<QWidget*>(CmdPlay),
                           static_cast<QWidget*>(Command1), static_cast<QWidget*>(cmdStop)}) {
    layout->addWidget(control);
  }
  layout->addWidget(sldPosition, 1);
  layout->addWidget(lblTime);
  layout->addWidget(LblSfont);
  return row;
}

QWidget* frmMidiTest::buildLyrics() {
  frameLyrics = new QGroupBox(QStringLiteral(" Lyrics "), this);
  auto* layout = new QVBoxLayout(frameLyrics);
  lblLyrics = new QLabel(frameLyrics);
  lblLyrics->setAlignment(Qt::AlignCenter);
  lblLyrics->setMinimumHeight(40);
  layout->addWidget(lblLyrics);
  return frameLyrics;
}

QWidget* frmMidiTest::buildConversion() {
  auto* box = new QGroupBox(this);
  auto* layout = new QHBoxLayout(box);
  CmbFreq = new QComboBox(box);
  layout->addWidget(CmbFreq);
  layout->addStretch(1);
  return box;
}

}  // namespace sondrel
