// The channel strips, the instrument and SoundFont choosers beside them, and the frame of the
// equaliser, compressor, SoundFont volume, pitch and tempo sliders; and the connection of their
// handlers.

#include "converter/frm_midi_test.h"
#include "converter/slider_factory.h"
#include "platform/forms/label_click.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace sondrel {
namespace {

// Rows of a channel strip, top to bottom.
enum StripRow {
  kInstrumentRow,
  kInstrumentNameRow,
  kSoundFontRow,
  kSoloRow,
  kMuteRow,
  kPanRow,
  kReverbRow,
  kChorusRow,
  kPitchRow,
  kPitchLabelRow,
  kVolumeRow
};
constexpr int kChooserColumn = kChannelCount;
constexpr int kStripSliderWidth = 56;
constexpr int kChooserWidth = 170;

// A Scroll handler runs on the user's moves only, and sees the value the move gives.
template <typename Handler>
void onScroll(QSlider* slider, Handler handler) {
  QObject::connect(slider, &QSlider::actionTriggered, slider, [slider, handler](int) {
    slider->setValue(slider->sliderPosition());
    handler();
  });
}

// A list's Click handler runs when its selection changes, by code or by the user, and when the
// user clicks the row that is already selected.
class ListClick : public QObject {
 public:
  ListClick(QListWidget* list, std::function<void()> handler)
      : QObject(list), list_(list), handler_(std::move(handler)) {
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row >= 0) handler_();
    });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (list_->row(item) == rowBeforePress_) handler_();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) rowBeforePress_ = list_->currentRow();
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
  std::function<void()> handler_;
  int rowBeforePress_ = -1;
};

void onListClick(QListWidget* list, std::function<void()> handler) { new ListClick(list, std::move(handler)); }

}  // namespace

QWidget* frmMidiTest::buildChannelStrips() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(2);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Option1[ch] = new QRadioButton(box);
    // Exclusive by the strips' own handler, so that code can also clear the selected one.
    Option1[ch]->setAutoExclusive(false);
    Label3[ch] = new QLabel(box);
    Label3[ch]->setWordWrap(true);
    Label3[ch]->setAlignment(Qt::AlignCenter);
    Label3[ch]->setMaximumWidth(kStripSliderWidth);
    CmdSF2[ch] = new QPushButton(QStringLiteral("C"), box);
    CmdSF2[ch]->setToolTip(QStringLiteral("ChangeSf2"));
    CmdSF2[ch]->setMaximumWidth(kStripSliderWidth / 2);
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
      control->setMaximumWidth(kStripSliderWidth);
    }
    grid->addWidget(Option1[ch], kInstrumentRow, ch, Qt::AlignHCenter);
    grid->addWidget(Label3[ch], kInstrumentNameRow, ch);
    grid->addWidget(CmdSF2[ch], kSoundFontRow, ch, Qt::AlignHCenter);
    grid->addWidget(Label2[ch], kSoloRow, ch);
    grid->addWidget(Check1[ch], kMuteRow, ch, Qt::AlignHCenter);
    grid->addWidget(Slider4[ch], kPanRow, ch);
    grid->addWidget(Slider3[ch], kReverbRow, ch);
    grid->addWidget(Slider1[ch], kChorusRow, ch);
    grid->addWidget(StoneSingle[ch], kPitchRow, ch);
    grid->addWidget(LblPit[ch], kPitchLabelRow, ch);
    grid->addWidget(Slider2[ch], kVolumeRow, ch, Qt::AlignHCenter);
  }

  auto* chooser = new QWidget(box);
  chooser->setFixedWidth(kChooserWidth);
  auto* column = new QVBoxLayout(chooser);
  column->setContentsMargins(0, 0, 0, 0);
  List3 = new QListWidget(chooser);
  List3->hide();
  LstDrum = new QListWidget(chooser);
  LstDrum->hide();
  CmdDrum = new QPushButton(QStringLiteral("Ok"), chooser);
  CmdDrum->hide();
  btnreplace = new QPushButton(QStringLiteral("Replace SF2"), chooser);
  CmdMulti = new QPushButton(QStringLiteral("Multitraks"), chooser);
  CkPg = new QCheckBox(QStringLiteral("PgVol"), chooser);
  CkPg->setToolTip(QStringLiteral("Disable P.Change & Volume"));
  column->addWidget(List3, 1);
  column->addWidget(LstDrum, 1);
  column->addWidget(CmdDrum);
  column->addStretch();
  column->addWidget(btnreplace);
  column->addWidget(CmdMulti);
  column->addWidget(CkPg);
  grid->addWidget(chooser, kInstrumentRow, kChooserColumn, kVolumeRow + 1, 1);
  return box;
}

QWidget* frmMidiTest::buildFrame1() {
  Frame1 = new QGroupBox(
      QStringLiteral(" 80       200      1500    4000     7500      10000    12000   Volume Pitch  Tempo"), this);
  auto* grid = new QGridLayout(Frame1);
  for (int band = 0; band < kEqualizerBands; ++band) {
    sldEQ[static_cast<std::size_t>(band)] = makeTopDownSlider(-10, 10, 0, Frame1);
    grid->addWidget(sldEQ[static_cast<std::size_t>(band)], 0, band, Qt::AlignHCenter);
  }
  SldVol = makeTopDownSlider(1, 10, 5, Frame1);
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

  chkEqualizer = new QCheckBox(QStringLiteral("Peaking Equalizer"), Frame1);
  chkEqualizer->setChecked(true);
  CmdReset = new QPushButton(QStringLiteral("Reset Eq."), Frame1);
  chkPhaser = new QCheckBox(QStringLiteral("Compressore"), Frame1);
  chkPhaser->setToolTip(QStringLiteral("Compressor"));
  sldPhaser[1] = makeSlider(Qt::Horizontal, 2, 15, 2, Frame1);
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
    onScroll(slider, [this, index] { sldEQ_Scroll(index); });
  }
  connect(CmdReset, &QPushButton::clicked, this, &frmMidiTest::CmdReset_Click);
  connect(chkPhaser, &QCheckBox::toggled, this, &frmMidiTest::chkPhaser_Click);
  onScroll(sldPhaser[1], [this] { sldPhaser_Scroll(1); });
  onScroll(SldVol, [this] { SldVol_Scroll(); });

  onListClick(List3, [this] { List3_Click(); });
  onListClick(LstDrum, [this] { LstDrum_Click(); });
  connect(CmdDrum, &QPushButton::clicked, this, &frmMidiTest::CmdDrum_Click);
  connect(btnreplace, &QPushButton::clicked, this, &frmMidiTest::btnreplace_Click);
  connect(CmdMulti, &QPushButton::clicked, this, &frmMidiTest::CmdMulti_Click);
  connect(CkPg, &QCheckBox::toggled, this, &frmMidiTest::CkPg_Click);
}

}  // namespace sondrel
