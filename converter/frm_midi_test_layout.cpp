// The window's controls with their design settings. Handlers are connected by the files that
// own them; this file only builds and places.

#include "converter/frm_midi_test.h"
#include "common/elided_caption.h"
#include "common/elided_label.h"
#include "common/ranged_controls.h"
#include "common/text_room.h"
#include "converter/lyric_lines_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace sondrel {
namespace {

constexpr int kPositionTimerMs = 500;
constexpr int kSoundFontNameWidth = 200;
// The lyric display holds up to three lines, each over as many rows as a long line takes at the
// panel's width.
constexpr int kLyricLines = 3;
constexpr int kRowsPerLyricLine = 3;
constexpr int kLyricsWidth = 220;

}  // namespace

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
  // Nothing to play until a song is opened.
  for (QPushButton* button : {CmdPlay, Command1, cmdStop}) button->setEnabled(false);
  sldPosition = common::makeRanged<QSlider>(Qt::Horizontal, 0, 0, 0, row);
  // The button shows the opened file's name: its width stays, whatever the name.
  common::fixWidthForCaption(cmdOpenFP, QStringLiteral("click here to open a file & play it..."));
  lblTime = new QLabel(row);
  common::reserveWidthFor(lblTime, QStringLiteral("Time: 000:00"));
  Label7 = new QLabel(row);
  Label7->setToolTip(QStringLiteral("MIDI file format"));
  common::reserveWidthFor(Label7, QStringLiteral("0"));
  LblSfont = new common::ElidedLabel(row);
  LblSfont->setFixedWidth(kSoundFontNameWidth);
  // A label that takes what room it can would be pushed past the window's edge by the row.
  LblSfont->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (QPushButton* button : {cmdOpenFP, CmdPlay, Command1, cmdStop}) layout->addWidget(button);
  layout->addWidget(sldPosition, 1);
  layout->addWidget(lblTime);
  layout->addWidget(Label7);
  layout->addWidget(LblSfont);
  tmrMidiTest = new QTimer(this);
  tmrMidiTest->setInterval(kPositionTimerMs);
  tmrMidiTest->start();
  return row;
}

QWidget* frmMidiTest::buildLyrics() {
  frameLyrics = new QGroupBox(QStringLiteral(" Lyrics "), this);
  auto* layout = new QVBoxLayout(frameLyrics);
  frameLyrics->setMinimumWidth(kLyricsWidth);
  lblLyrics = new LyricLinesLabel(kLyricLines, kRowsPerLyricLine, frameLyrics);
  // The last event's text, cut to the frame's width when it is a long one.
  Label12 = new common::ElidedLabel(frameLyrics);
  Label12->setText(QStringLiteral("TIC"));
  Text2 = new QLineEdit(frameLyrics);
  Text2->setReadOnly(true);
  // The capture log grows by a line for every lyric line of the song.
  Text2->setMaxLength(std::numeric_limits<int>::max());
  layout->addWidget(lblLyrics);
  layout->addWidget(Label12);
  layout->addWidget(Text2);
  return frameLyrics;
}

QWidget* frmMidiTest::buildConversion() {
  auto* box = new QGroupBox(this);
  auto* layout = new QHBoxLayout(box);
  btnConvert = new QPushButton(QStringLiteral("Wave"), box);
  cmdsave = new QPushButton(QStringLiteral("Mp3"), box);
  cmdsave->setToolTip(QStringLiteral("Encode Mp3"));
  for (QPushButton* button : {btnConvert, cmdsave}) button->setEnabled(false);
  Qorv = new QCheckBox(QStringLiteral("Capture"), box);
  Qorv->setToolTip(QStringLiteral("RealTime Karaoke"));
  CmbFreq = new QComboBox(box);
  CmbFreq->setPlaceholderText(QStringLiteral("Freq"));
  // A pick hides the list; its room stays, so nothing beside it moves.
  common::keepRoomWhenHidden(CmbFreq);
  layout->addWidget(btnConvert);
  layout->addWidget(cmdsave);
  layout->addWidget(Qorv);
  layout->addWidget(CmbFreq);
  layout->addWidget(buildEncoderOptions(box));
  layout->addStretch(1);
  return box;
}

}  // namespace sondrel
