// The window's menus, rows of controls and timers with their design settings. Handlers are
// connected by the constructor; this file only builds and places.

#include "common/elided_caption.h"
#include "common/ranged_controls.h"
#include "common/text_room.h"
#include "editor/app_texts.h"
#include "editor/frm_midi_test.h"
#include "platform/smf/event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace partivo {
namespace {

// Period of tmrMidiTest alone, giving two ticks a second. The other three timers use the slower
// one-second period below.
constexpr int kPositionTimerMs = 500;
constexpr int kClockTimerMs = 1000;

// The controls are appended in list order with no stretch, so a widget that should take up spare
// room is added separately with its own factor. Taking the base QBoxLayout lets rows and columns
// share this helper.
void addAll(QBoxLayout* layout, std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) layout->addWidget(control);
}

// The 48 pixels are an upper limit on width, not a limit on the text: a longer entry scrolls
// inside the box.
QLineEdit* makeSmallBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setMaximumWidth(48);
  return box;
}

// The timer comes back stopped and repeating, and its parent deletes it. Nothing ticks until
// start() is called on it.
QTimer* makeTimer(int intervalMs, QObject* parent) {
  auto* timer = new QTimer(parent);
  timer->setInterval(intervalMs);
  return timer;
}

}  // namespace

// The two menus hold their actions in a drop-down, while Help and About are actions placed
// directly on the menu bar, so a click triggers them at once.
void frmMidiTest::buildMenus() {
  mnuconf = menuBar()->addMenu(QStringLiteral("&Options"));
  SelAudio = mnuconf->addAction(QStringLiteral("Select Audio Drive"));
  Mmp3 = mnuconf->addAction(QStringLiteral("&NoStop"));
  Mnuexit = mnuconf->addAction(QStringLiteral("Exit"));
  cvmenu = menuBar()->addMenu(QStringLiteral("Tools"));
  Karamidi = cvmenu->addAction(QStringLiteral("KarToMid"));
  Shelp = menuBar()->addAction(QStringLiteral("Help"));
  Sabout = menuBar()->addAction(QStringLiteral("About"));
}

// Like the other row builders, it returns a widget that is parented to the window but not yet
// placed; the caller puts it in a layout. Qt's parent chain deletes the controls, so the members
// are plain pointers that must not be deleted by hand.
QWidget* frmMidiTest::buildTransport() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  cmdOpenFP = new QPushButton(kOpenCaption, row);
  CmdPlay = new QPushButton(QStringLiteral("Play"), row);
  CmdPause = new QPushButton(QStringLiteral("Pause"), row);
  cmdStop = new QPushButton(QStringLiteral("Stop"), row);
  // With no song open there is nothing to play, pause or stop, so Open is the one button of this
  // row that starts enabled.
  for (QPushButton* button : {CmdPlay, CmdPause, cmdStop}) button->setEnabled(false);
  sldPosition = common::makeRanged<QSlider>(Qt::Horizontal, 0, 100, 0, row);
  lblM = new QLabel(QStringLiteral("00"), row);
  lblS = new QLabel(QStringLiteral("00"), row);
  lblTime = new QLabel(row);
  // The button shows the opened file's name and the labels the song's facts: their widths stay,
  // whatever the song, so that no control beside them moves.
  common::fixWidthForCaption(cmdOpenFP, kOpenAgainCaption);
  common::reserveWidthFor(lblTime, QStringLiteral("Time: 000:00"));
  addAll(layout, {cmdOpenFP, CmdPlay, CmdPause, cmdStop});
  // The only stretch factor in the row: the position slider takes the spare width when the window
  // grows.
  layout->addWidget(sldPosition, 1);
  addAll(layout, {lblM, new QLabel(QStringLiteral(":"), row), lblS, lblTime});
  return row;
}

QWidget* frmMidiTest::buildSongFacts() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  LblTrack = new QLabel(row);
  LblTrack->setToolTip(QStringLiteral("Tracks"));
  LabelTempo = new QLabel(row);
  LabelTempo->setToolTip(QStringLiteral("Tempo (BPM)"));
  LabelTicks = new QLabel(row);
  LabelTicks->setToolTip(QStringLiteral("Ticks per quarter note"));
  LabelTimeSignature = new QLabel(row);
  LabelTimeSignature->setToolTip(QStringLiteral("Time signature"));
  // Each sample string is the widest text its label is given room for. Five digits cover the
  // largest ticks-per-quarter value a Standard MIDI File header can hold, 32767.
  common::reserveWidthFor(LblTrack, QStringLiteral("000"));
  common::reserveWidthFor(LabelTempo, QStringLiteral("000"));
  common::reserveWidthFor(LabelTicks, QStringLiteral("00000"));
  common::reserveWidthFor(LabelTimeSignature, QStringLiteral("00/00"));
  LblSfont = new QLabel(row);
  btnreplace = new QPushButton(QStringLiteral("Replace SF2"), row);
  SldVol = common::makeRanged<QSlider>(Qt::Horizontal, 1, 10, 5, row);
  TextR = makeSmallBox(row);
  sldVolume = common::makeRanged<QSlider>(Qt::Horizontal, 0, 100, 50, row);
  SldTurbo = common::makeRanged<QSlider>(Qt::Horizontal, 1, 10, 5, row);
  btnConvert = new QPushButton(QStringLiteral("Wave"), row);
  // Wave starts disabled, while KarToMid stays usable without an open song because its handler
  // asks for a file of its own.
  btnConvert->setEnabled(false);
  CmdConvert = new QPushButton(QStringLiteral("KarToMid"), row);
  CmdConvert->setToolTip(QStringLiteral("Converte e copia su una directory"));
  addAll(layout, {LblTrack, LabelTempo, LabelTicks, LabelTimeSignature});
  layout->addWidget(LblSfont, 1);
  addAll(layout, {btnreplace, SldVol, TextR, sldVolume, SldTurbo, btnConvert, CmdConvert});
  return row;
}

QWidget* frmMidiTest::buildPitchTempo() {
  FramePitchTempo = new QGroupBox(QStringLiteral("+Pitch-    -Tempo+    Volume"), this);
  auto* grid = new QGridLayout(FramePitchTempo);
  // Both scroll bars have ranges symmetric about zero and start there, the position of no change:
  // ten steps either way here, fifty for Stempo.
  Sldtone = common::makeRanged<QScrollBar>(Qt::Horizontal, -10, 10, 0, FramePitchTempo);
  lblPitch = new QLabel(FramePitchTempo);
  lblPitch->setToolTip(QStringLiteral("click to set Pitch Default"));
  cmdcopy = new QPushButton(QStringLiteral("Modify"), FramePitchTempo);
  Stempo = common::makeRanged<QScrollBar>(Qt::Horizontal, -50, 50, 0, FramePitchTempo);
  TxtTempo = makeSmallBox(FramePitchTempo);
  TxtBPM = makeSmallBox(FramePitchTempo);
  CmdTempo = new QPushButton(QStringLiteral("Modify"), FramePitchTempo);
  for (QPushButton* button : {cmdcopy, CmdTempo}) button->setEnabled(false);
  LstTempo = new QListWidget(FramePitchTempo);
  LstTempo->setMaximumHeight(80);
  grid->addWidget(Sldtone, 0, 0);
  grid->addWidget(lblPitch, 0, 1);
  grid->addWidget(cmdcopy, 0, 2);
  grid->addWidget(Stempo, 1, 0);
  grid->addWidget(TxtTempo, 1, 1);
  grid->addWidget(TxtBPM, 1, 2);
  grid->addWidget(CmdTempo, 1, 3);
  // The list spans all four columns. The fourth exists only because the tempo row has two boxes
  // before its button, where the pitch row has one label.
  grid->addWidget(LstTempo, 2, 0, 1, 4);
  return FramePitchTempo;
}

QWidget* frmMidiTest::buildMessages() {
  FrameMessages = new QGroupBox(QStringLiteral("Messages"), this);
  auto* layout = new QHBoxLayout(FrameMessages);
  // Row and event number differ by one: row 0 shows event 1, and the click and Modify handlers add
  // 1 to the current row to find the event. Sorting or filtering this list would make them select
  // the wrong event.
  MessageList = new QListWidget(FrameMessages);
  MessageList->setMaximumHeight(120);
  // A scroll bar that comes with a long song would narrow the list's lines.
  MessageList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* fields = new QGridLayout;
  // The boxes carry no validator, so anything can be typed. The numeric ones are parsed only when
  // Modify is pressed, and a value that does not fit is refused there before the event is touched.
  TimeEdit = new QLineEdit(FrameMessages);
  MessageEdit = new QLineEdit(FrameMessages);
  Data1Edit = new QLineEdit(FrameMessages);
  Data2Edit = new QLineEdit(FrameMessages);
  BufferEdit = new QLineEdit(FrameMessages);
  MsgTextEdit = new QLineEdit(FrameMessages);
  // Modify writes these two boxes back into the event: they hold the largest payload an event can
  // have, so that a long dump or text is never cut short by a box.
  for (QLineEdit* box : {BufferEdit, MsgTextEdit}) box->setMaxLength(static_cast<int>(smf::MaxVariableLength));
  const std::pair<const char*, QLineEdit*> boxes[] = {{"Time:", TimeEdit},     {"Message:", MessageEdit},
                                                      {"Data1:", Data1Edit},   {"Data2:", Data2Edit},
                                                      {"Buffer:", BufferEdit}, {"MsgText:", MsgTextEdit}};
  int row = 0;
  // The array order is the order on screen. The row number advances only in the second call, so a
  // caption and its box share a row; after six pairs it stands at 6, which is where the check box
  // goes.
  for (const auto& [caption, box] : boxes) {
    fields->addWidget(new QLabel(QString::fromLatin1(caption), FrameMessages), row, 0);
    fields->addWidget(box, row++, 1);
  }
  HexCheck = new QCheckBox(QStringLiteral("Hexadecimal"), FrameMessages);
  // numberBase() reads this box both to show and to parse the numbers, so the fields start out in
  // hexadecimal, and a typed 10 means 16 until it is cleared.
  HexCheck->setChecked(true);
  fields->addWidget(HexCheck, row, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  CmdModifyMessage = new QPushButton(QStringLiteral("Modify"), FrameMessages);
  // Insert and Delete are on the form but do nothing.
  CmdInsertMessage = new QPushButton(QStringLiteral("Insert"), FrameMessages);
  CmdDeleteMessage = new QPushButton(QStringLiteral("Delete"), FrameMessages);
  // These three stay enabled even with no line selected. Modify copes with that itself: the
  // current row is then -1, the event number comes to 0, and the handler returns without writing.
  for (QPushButton* button : {CmdModifyMessage, CmdInsertMessage, CmdDeleteMessage}) buttons->addWidget(button);
  CmdSave = new QPushButton(QStringLiteral("Save"), FrameMessages);
  CmdAs = new QPushButton(FrameMessages);
  CmdAs->setIcon(QIcon(QStringLiteral(":/icons/save_as.xpm")));
  CmdAs->setToolTip(QStringLiteral("Save As"));
  for (QPushButton* button : {CmdSave, CmdAs}) {
    button->setEnabled(false);
    buttons->addWidget(button);
  }
  // The stretch after the last button keeps the column packed at the top instead of spread over
  // the height of the list.
  buttons->addStretch(1);
  layout->addWidget(MessageList, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  return FrameMessages;
}

QWidget* frmMidiTest::buildTrackOptions() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  Qorv = new QCheckBox(box);
  // Qt makes radio buttons exclusive among those with the same parent. This is the only one in its
  // box, so choosing a radio button elsewhere in the window does not clear it.
  Opt = new QRadioButton(QStringLiteral("Unmute Trk"), box);
  ChKwt = new QCheckBox(box);
  Text2 = new QLineEdit(box);
  LblExtr[0] = new QLabel(box);
  addAll(layout, {Qorv, Opt, ChKwt, Text2, LblExtr[0]});
  layout->addStretch(1);
  return box;
}

void frmMidiTest::buildTimers() {
  tmrMidiTest = makeTimer(kPositionTimerMs, this);
  TimTps = makeTimer(kClockTimerMs, this);
  Tmrlbl = makeTimer(kClockTimerMs, this);
  Timer1 = makeTimer(kClockTimerMs, this);
  // Only the position timer runs from the start; the other three wait for a start() elsewhere. Its
  // first tick needs the event loop and half a second, so connecting the handler later in the
  // constructor loses nothing.
  tmrMidiTest->start();
}

}  // namespace partivo
