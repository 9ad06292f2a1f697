// The controls of rendering, lyrics extraction and the conversion run with their design settings,
// and the connection of their handlers.

#include "converter/frm_midi_test.h"
#include "common/text_room.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace sondrel {
namespace {

// The bit-rate list: 320 kbit/s down to 8 in steps of 8.
constexpr int kHighestBitRateKbps = 320;
constexpr int kBitRateStepKbps = 8;

QRadioButton* karaokeOption(const QString& caption, const QString& toolTip, QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  option->setToolTip(toolTip);
  return option;
}

// A status line of the runs: its room is kept while it is hidden or empty, so that nothing in
// the window moves when a run shows it or writes to it.
template <typename Control>
Control* statusLine(Control* control) {
  common::keepRoomWhenHidden(control);
  control->setMinimumHeight(control->fontMetrics().height());
  return control;
}

QLabel* waitLabel(const QString& caption, QWidget* parent) {
  auto* label = statusLine(new QLabel(caption, parent));
  label->hide();
  return label;
}

}  // namespace

QWidget* frmMidiTest::buildEncoderOptions(QWidget* parent) {
  auto* options = new QWidget(parent);
  auto* grid = new QGridLayout(options);
  grid->setContentsMargins(0, 0, 0, 0);

  // The three karaoke modes are exclusive among themselves only: they share their own parent.
  auto* modes = new QWidget(options);
  auto* modeRow = new QHBoxLayout(modes);
  modeRow->setContentsMargins(0, 0, 0, 0);
  OptK[0] = karaokeOption(QStringLiteral("NoKar"), QStringLiteral("NoKaraoke"), modes);
  OptK[1] = karaokeOption(QStringLiteral("RtKar"), QStringLiteral("RealTime Karaoke"), modes);
  OptK[2] = karaokeOption(QStringLiteral("BtKar"), QStringLiteral("BatchKaraoke"), modes);
  OptK[0]->setChecked(true);
  for (QRadioButton* option : OptK) modeRow->addWidget(option);

  lblPreset = new QLabel(QStringLiteral("Enc Opt.:"), options);
  cboOption = new QComboBox(options);
  Combo2 = new QComboBox(options);
  Combo2->setPlaceholderText(QStringLiteral("BitRate"));
  for (int kbps = kHighestBitRateKbps; kbps > 0; kbps -= kBitRateStepKbps) Combo2->addItem(QString::number(kbps));
  Combo2->setCurrentIndex(-1);
  // A pick hides the list; its room stays, so nothing beside it moves.
  common::keepRoomWhenHidden(Combo2);
  // Enabled by the multi-SoundFont mode.
  CmdVqr = new QPushButton(QStringLiteral("QVR"), options);
  CmdVqr->setEnabled(false);
  ChTrk = new QCheckBox(QStringLiteral("Trk"), options);
  // The extraction's button is never shown: the conversion run calls its handler.
  CmdLyric = new QPushButton(QStringLiteral("LRC"), options);
  CmdLyric->hide();

  lblStrFile = statusLine(new QLabel(options));
  lblPos = statusLine(new QLabel(options));
  LblExtr[0] = waitLabel(QStringLiteral("  Converting      Midi to Mp3    Wait......"), options);
  LblExtr[1] = waitLabel(QStringLiteral("  Trasforming      Midi to Wave    Wait......"), options);
  Prog = statusLine(new QProgressBar(options));
  Prog->hide();

  grid->addWidget(modes, 0, 0, 1, 3);
  grid->addWidget(lblPreset, 1, 0);
  grid->addWidget(cboOption, 1, 1);
  grid->addWidget(Combo2, 1, 2);
  grid->addWidget(CmdVqr, 2, 0);
  grid->addWidget(ChTrk, 2, 1);
  grid->addWidget(lblStrFile, 3, 0, 1, 3);
  grid->addWidget(lblPos, 4, 0, 1, 3);
  // The two wait labels never show together: they share one line.
  grid->addWidget(LblExtr[0], 5, 0, 1, 3);
  grid->addWidget(LblExtr[1], 5, 0, 1, 3);
  grid->addWidget(Prog, 6, 0, 1, 3);
  return options;
}

void frmMidiTest::connectRender() {
  connect(btnConvert, &QPushButton::clicked, this, &frmMidiTest::btnConvert_Click);
  connect(cmdsave, &QPushButton::clicked, this, &frmMidiTest::cmdsave_Click);
  connect(CmdLyric, &QPushButton::clicked, this, [this] { CmdLyric_Click(); });
  connect(Mmp3, &QAction::triggered, this, &frmMidiTest::Mmp3_Click);
  connect(QorvK, &QAction::triggered, this, &frmMidiTest::QorvK_Click);
  connect(cboOption, &QComboBox::currentIndexChanged, this, &frmMidiTest::cboOption_Click);
  for (std::size_t i = 0; i < OptK.size(); ++i) {
    const auto index = static_cast<std::int16_t>(i);
    // The option that becomes selected runs the handler; the one it clears does not.
    connect(OptK[i], &QRadioButton::toggled, this, [this, index](bool selected) {
      if (selected) OptK_Click(index);
    });
  }
  // The two setting lists are filled by code, which is no pick: only the user's pick counts.
  connect(CmbFreq, &QComboBox::activated, this, &frmMidiTest::CmbFreq_Click);
  connect(Combo2, &QComboBox::activated, this, &frmMidiTest::Combo2_Click);
  connect(CmdVqr, &QPushButton::clicked, this, &frmMidiTest::CmdVqr_Click);
}

}  // namespace sondrel
