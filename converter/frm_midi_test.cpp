#include "converter/frm_midi_test.h"

#include "converter/app_texts.h"
#include "platform/forms/form_instance.h"
#include "platform/forms/window_place.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sondrel {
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
  // The mixer with the lyrics beside it, and the effects under it with the conversion: side by
  // side they would not fit a 1280-pixel screen.
  auto* mixerRow = new QHBoxLayout;
  mixerRow->addWidget(buildChannelStrips());
  mixerRow->addWidget(buildLyrics(), 1);
  layout->addLayout(mixerRow, 1);
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(buildFrame1());
  bottomRow->addWidget(buildConversion(), 1);
  layout->addLayout(bottomRow);
  layout->addWidget(buildContactLink(), 0, Qt::AlignRight);
  setCentralWidget(central);
  // One size whatever the window shows: texts never grow it past the screen.
  setFixedSize(sizeHint());
  forms::placeCentred(*this, nullptr);

  connect(Savec, &QAction::triggered, this, &frmMidiTest::Savec_Click);
  connect(Mnuexit, &QAction::triggered, this, &frmMidiTest::Mnuexit_Click);
  connectOpenAndTransport();

  connectMixer();
  connectRender();
  connectLinks();
  Form_Initialize();
}

frmMidiTest::~frmMidiTest() = default;

void frmMidiTest::closeEvent(QCloseEvent* event) {
  std::int16_t Cancel = 0;
  Form_Unload(Cancel);
  event->setAccepted(Cancel == 0);
}

frmMidiTest& MidiTestWindow() { return instance().get(); }

bool MidiTestWindowExists() { return instance().exists(); }

void UnloadMidiTestWindow() { instance().unload(); }

}  // namespace sondrel
