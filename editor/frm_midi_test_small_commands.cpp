// The small commands: the system mixer buttons, the About and Help menus, "Select Audio Drive"
// and the hidden bit-rate list.

#include "dialogs/program_copies.h"
#include "editor/frm_midi_test.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_start.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace partivo {
namespace {

const QString kNoticeTitle = QStringLiteral("Brisolde");
// The system's volume control, opened on its playback or its recording streams.
const QString kMixerProgram = QStringLiteral("pavucontrol");
const QString kPlaybackTab = QStringLiteral("--tab=1");
const QString kRecordingTab = QStringLiteral("--tab=2");
constexpr int kHighestBitRateKbps = 320;
constexpr int kBitRateStepKbps = 8;

QPushButton* makePictureButton(const QString& icon, const QString& tip, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setIcon(QIcon(icon));
  button->setToolTip(tip);
  return button;
}

void startMixer(const QString& tab) {
  if (!forms::startProgram(kMixerProgram, {tab})) {
    forms::MsgBox(QStringLiteral("Non Disponibile "), forms::vbOKOnly | forms::vbInformation, kNoticeTitle);
  }
}

}  // namespace

QWidget* frmMidiTest::buildSmallCommands() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  Comout = makePictureButton(QStringLiteral(":/icons/speaker.xpm"), QStringLiteral("Playback volume"), row);
  Cominput = makePictureButton(QStringLiteral(":/icons/microphone.xpm"), QStringLiteral("Recording volume"), row);
  cmbSelChange = new QComboBox(row);
  cmbSelChange->hide();
  Combo2 = new QComboBox(row);
  Combo2->setPlaceholderText(QStringLiteral("BitRate"));
  for (int kbps = kHighestBitRateKbps; kbps > 0; kbps -= kBitRateStepKbps) {
    // The design's list has a blank after 192.
    Combo2->addItem(kbps == 192 ? QStringLiteral("192 ") : QString::number(kbps));
  }
  Combo2->setCurrentIndex(-1);
  Combo2->hide();
  layout->addWidget(Comout);
  layout->addWidget(Cominput);
  layout->addWidget(cmbSelChange);
  layout->addWidget(Combo2);
  layout->addStretch(1);
  return row;
}

void frmMidiTest::connectSmallCommands() {
  connect(Comout, &QPushButton::clicked, this, &frmMidiTest::Comout_Click);
  connect(Cominput, &QPushButton::clicked, this, &frmMidiTest::Cominput_Click);
  connect(Sabout, &QAction::triggered, this, &frmMidiTest::Sabout_Click);
  connect(Shelp, &QAction::triggered, this, &frmMidiTest::Shelp_Click);
  connect(SelAudio, &QAction::triggered, this, &frmMidiTest::SelAudio_Click);
  // Only the user's pick counts.
  connect(Combo2, &QComboBox::activated, this, &frmMidiTest::Combo2_Click);
}

void frmMidiTest::OpenPlaybackMixer() { startMixer(kPlaybackTab); }

void frmMidiTest::OpenRecordingMixer() { startMixer(kRecordingTab); }

void frmMidiTest::Comout_Click() { OpenPlaybackMixer(); }

void frmMidiTest::Cominput_Click() { OpenRecordingMixer(); }

void frmMidiTest::Sabout_Click() { dialogs::showAbout(dialogs::partivoAboutCopy()); }

void frmMidiTest::Shelp_Click() { dialogs::showHelp(dialogs::partivoHelpCopy(), nullptr); }

void frmMidiTest::SelAudio_Click() { cmbSelChange->show(); }

void frmMidiTest::Combo2_Click() {
  forms::MsgBox(QStringLiteral("Mp3 Setup"), forms::vbOKOnly | forms::vbQuestion, kNoticeTitle);
  Combo2->hide();
}

}  // namespace partivo
