#include "editor/frm_midi_test.h"

#include "common/slider_gesture.h"
#include "editor/app_texts.h"
#include "platform/forms/form_instance.h"
#include "platform/forms/label_click.h"
#include "platform/forms/window_place.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace partivo {
namespace {

forms::FormInstance<frmMidiTest>& instance() {
  static forms::FormInstance<frmMidiTest> form;
  return form;
}

}  // namespace

frmMidiTest::frmMidiTest() {
  setWindowTitle(kApplicationTitle);
  buildMenus();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(buildTransport());
  layout->addWidget(buildSongFacts());
  layout->addWidget(buildChannelStrips());
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(buildPitchTempo());
  bottomRow->addWidget(buildMessages(), 1);
  bottomRow->addWidget(buildTrackOptions());
  layout->addLayout(bottomRow);
  layout->addWidget(buildSmallCommands());
  setCentralWidget(central);
  buildTimers();
  connectHandlers();
  connectMixer();
  connectMessages();
  connectSmallCommands();

  Form_Initialize();
}

frmMidiTest::~frmMidiTest() = default;

void frmMidiTest::connectHandlers() {
  connect(Mnuexit, &QAction::triggered, this, &frmMidiTest::Mnuexit_Click);
  connect(cmdOpenFP, &QPushButton::clicked, this, &frmMidiTest::cmdOpenFP_Click);
  connect(CmdPlay, &QPushButton::clicked, this, &frmMidiTest::CmdPlay_Click);
  connect(CmdPause, &QPushButton::clicked, this, &frmMidiTest::CmdPause_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmMidiTest::cmdStop_Click);
  // Only the mouse seeks: a key moves the slider, and the next timer tick puts it back.
  common::onSliderPressAndRelease(
      sldPosition, [this] { sldPosition_MouseDown(); }, [this] { sldPosition_MouseUp(); });
  connect(tmrMidiTest, &QTimer::timeout, this, &frmMidiTest::tmrMidiTest_Timer);
  connect(TimTps, &QTimer::timeout, this, &frmMidiTest::TimTps_Timer);
  connect(Tmrlbl, &QTimer::timeout, this, &frmMidiTest::Tmrlbl_Timer);
  connect(Sldtone, &QScrollBar::valueChanged, this, &frmMidiTest::Sldtone_Change);
  forms::onLabelClick(lblPitch, [this] { lblPitch_Click(); });
  connect(cmdcopy, &QPushButton::clicked, this, &frmMidiTest::cmdcopy_Click);
  connect(Stempo, &QScrollBar::valueChanged, this, &frmMidiTest::Stempo_Change);
  connect(CmdTempo, &QPushButton::clicked, this, &frmMidiTest::CmdTempo_Click);
  connect(CmdSave, &QPushButton::clicked, this, &frmMidiTest::CmdSave_Click);
  connect(CmdAs, &QPushButton::clicked, this, &frmMidiTest::CmdAs_Click);
  // The menu item of the same caption runs the same conversion as the button.
  connect(CmdConvert, &QPushButton::clicked, this, &frmMidiTest::CmdConvert_Click);
  connect(Karamidi, &QAction::triggered, this, &frmMidiTest::CmdConvert_Click);
  connect(btnreplace, &QPushButton::clicked, this, &frmMidiTest::btnreplace_Click);
  // Scroll handlers answer the user's moves only, never a value the program sets.
  connect(SldVol, &QSlider::actionTriggered, this, &frmMidiTest::SldVol_Scroll);
  connect(sldVolume, &QSlider::actionTriggered, this, &frmMidiTest::sldVolume_Scroll);
}

void frmMidiTest::centreOnScreen() {
  // One size for every song: the strips cut long instrument names rather than grow the window.
  setFixedSize(sizeHint());
  forms::placeCentred(*this, nullptr);
}

void frmMidiTest::closeEvent(QCloseEvent* event) {
  std::int16_t Cancel = 0;
  Form_QueryUnload(Cancel);
  event->setAccepted(Cancel == 0);
}

frmMidiTest& MidiTestWindow() { return instance().get(); }

bool MidiTestWindowExists() { return instance().exists(); }

void UnloadMidiTestWindow() { instance().unload(); }

}  // namespace partivo
