// The window's controls and menu with their design settings. Handlers are connected by the
// constructor; this file only builds and places.

#include "karaoke/frm_words_full_screen.h"
#include "karaoke/words_canvas.h"
#include "platform/forms/gdi_font.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace karaoke {
namespace {

constexpr QRgb kSkyBlue = qRgb(135, 206, 235);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);
constexpr int kDragTimerMs = 55;
const QString kSizeTip = QStringLiteral("Window size in pixels");

// A button in the window's graphical style: sky blue, Arial 9.75 pt, never taking the focus, so
// that the window's keys work whichever control was clicked.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry, const QString& tip) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setToolTip(tip);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFont(forms::controlFont(QStringLiteral("Arial"), 9.75));
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, QColor(kSkyBlue));
  button->setPalette(palette);
  return button;
}

QPushButton* makeTimeButton(QWidget* parent, const QString& caption, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, 0, 193, 73);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFont(forms::controlFont(QStringLiteral("Courier New"), 48, true));
  button->setEnabled(false);
  return button;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& geometry) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(geometry);
  label->hide();
  return label;
}

QLabel* makeCaptionLabel(QWidget* parent, const QString& caption, const QRect& geometry) {
  QLabel* label = makeLabel(parent, caption, geometry);
  label->setFont(forms::controlFont(QStringLiteral("Tahoma"), 14.25, true));
  return label;
}

}  // namespace

void frmWordsFullScreen::buildControls() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFocusPolicy(Qt::StrongFocus);
  backColor_ = QColor(kSkyBlue);
  buildMenu();
  canvas_ = new WordsCanvas(this);

  cmd560_160 = makeButton(canvas_, QStringLiteral("default"), {1, 0, 60, 21}, QStringLiteral("Window size: 560x160"));
  cmd320_240 = makeButton(canvas_, QStringLiteral("320x240"), {68, 0, 60, 21}, kSizeTip);
  cmd480_360 = makeButton(canvas_, QStringLiteral("480x360"), {135, 0, 60, 21}, kSizeTip);
  cmd640_480 = makeButton(canvas_, QStringLiteral("640x480"), {201, 0, 60, 21}, kSizeTip);
  cmd800_600 = makeButton(canvas_, QStringLiteral("800x600"), {267, 0, 60, 21}, kSizeTip);
  cmdHideControls = makeButton(canvas_, QStringLiteral("F3 / F4"), {347, 0, 60, 21},
                               QStringLiteral("F3 - Hide controls  /  F4 - Show controls"));
  QPalette grey = cmdHideControls->palette();
  grey.setColor(QPalette::Button, QColor(kLightGrey));
  cmdHideControls->setPalette(grey);
  cmdHideControls->setFont(forms::controlFont(QStringLiteral("Arial"), 9.75, true));
  cmdFin640x480 = makeButton(canvas_, QStringLiteral("F640x480"), {416, 1, 63, 21}, kSizeTip);
  cmdFun800x600 = makeButton(canvas_, QStringLiteral("F800x600"), {485, 0, 63, 21}, kSizeTip);
  for (QPushButton* button :
       {cmd560_160, cmd320_240, cmd480_360, cmd640_480, cmd800_600, cmdHideControls, cmdFin640x480, cmdFun800x600}) {
    button->hide();
  }
  cmdMoveForm = makeButton(canvas_, QStringLiteral("Move Me"), {397, 58, 60, 21},
                           QStringLiteral("Move window over screen"));
  cmdMoveForm->setCursor(Qt::SizeAllCursor);

  tmrMouseDown = new QTimer(this);
  tmrMouseDown->setInterval(kDragTimerMs);
  buildFullScreenTimers();
  buildPositionLabels();
}

void frmWordsFullScreen::buildFullScreenTimers() {
  fraFullScreenTimers = new QFrame(canvas_);
  fraFullScreenTimers->setGeometry(0, 88, 600, 81);
  fraFullScreenTimers->setAutoFillBackground(true);
  cmdPlayPositionScreen = makeTimeButton(fraFullScreenTimers, QStringLiteral("time"), 0);
  cmdBeatsPerMinDXScreen = makeTimeButton(fraFullScreenTimers, QStringLiteral("bmp"), 200);
  cmdBeatsPerMinDXScreen->hide();
  cmdPlayTotalScreen = makeTimeButton(fraFullScreenTimers, QStringLiteral("time"), 400);
  fraFullScreenTimers->hide();
}

void frmWordsFullScreen::buildPositionLabels() {
  lblTopText = makeCaptionLabel(canvas_, QStringLiteral("Top"), {7, 58, 60, 23});
  lblLeftText = makeCaptionLabel(canvas_, QStringLiteral("Left"), {78, 60, 60, 23});
  lblWidthText = makeCaptionLabel(canvas_, QStringLiteral("Width"), {149, 58, 60, 23});
  lblHeightText = makeCaptionLabel(canvas_, QStringLiteral("Height"), {236, 58, 60, 23});
  lblTop = makeLabel(canvas_, QStringLiteral("0000"), {4, 28, 60, 23});
  lblLeft = makeLabel(canvas_, QStringLiteral("000"), {80, 28, 60, 23});
  lblWidth = makeLabel(canvas_, QStringLiteral("000"), {148, 28, 60, 23});
  lblHeight = makeLabel(canvas_, QStringLiteral("000"), {237, 28, 60, 23});

  lblPlayPosition = makeLabel(canvas_, QStringLiteral("time"), {448, 32, 60, 21});
  lblPlayPosition->setToolTip(QStringLiteral("Current playing time"));
  lblPlayPosition->setFont(forms::controlFont(QStringLiteral("Courier New"), 9.75));
  lblPlayPosition->setAutoFillBackground(true);
  QPalette whiteOnBlack = lblPlayPosition->palette();
  whiteOnBlack.setColor(QPalette::Window, Qt::black);
  whiteOnBlack.setColor(QPalette::WindowText, Qt::white);
  lblPlayPosition->setPalette(whiteOnBlack);
}

void frmWordsFullScreen::buildMenu() {
  menuBar = new QMenuBar(this);
  mnuKaraokeWindowsize = menuBar->addMenu(QStringLiteral("Karaoke Window Size"));
  mnuCloseKaraokeWindow = mnuKaraokeWindowsize->addAction(QStringLiteral("Close"));

  mnuOnTop = mnuKaraokeWindowsize->addMenu(QStringLiteral("On Top"));
  mnuOnTop->menuAction()->setVisible(false);
  mnuOnTopAlways = mnuOnTop->addAction(QStringLiteral("Always"));
  mnuOnTopNever = mnuOnTop->addAction(QStringLiteral("Never"));
  for (QAction* item : {mnuOnTopAlways, mnuOnTopNever}) {
    item->setCheckable(true);
    item->setEnabled(false);
  }
  mnuOnTopAlways->setChecked(true);

  mnuDefinedWindowSize = mnuKaraokeWindowsize->addMenu(QStringLiteral("Defined Window Size"));
  mnuDefinedWindowSize->menuAction()->setVisible(false);
  mnuDefinedWindowSize->menuAction()->setEnabled(false);
  mnuKaraokeWindowsize_default = mnuDefinedWindowSize->addAction(QStringLiteral("default 558x168"));
  mnuKaraokeWindowsize_320_240 = mnuDefinedWindowSize->addAction(QStringLiteral("Resolution 320x240 px"));
  mnuKaraokeWindowsize_480_360 = mnuDefinedWindowSize->addAction(QStringLiteral("Resolution 480x360 px"));
  mnuKaraokeWindowsize_640_480 = mnuDefinedWindowSize->addAction(QStringLiteral("Resolution 640x480 px"));
  mnuKaraokeWindowsize_800_600 = mnuDefinedWindowSize->addAction(QStringLiteral("Resolution 800x600 px"));
  mnuKaraokeWindowsize_960_720 = mnuDefinedWindowSize->addAction(QStringLiteral("Resolution 960x720 px"));
  mnuKaraokeWindowsize_960_720->setVisible(false);

  mnuFunDisplay = mnuKaraokeWindowsize->addMenu(QStringLiteral("Fun display"));
  mnuFunDisplay->menuAction()->setVisible(false);
  mnu_Fun_KaraokeWindowsize_649_480 = mnuFunDisplay->addAction(QStringLiteral("Window 640x480, hole 320x240 px"));
  mnu_Fun_KaraokeWindowsize_800_600 = mnuFunDisplay->addAction(QStringLiteral("Window 800x600, hole 480x360"));

  mnuSetupKaraokeWindow = mnuKaraokeWindowsize->addAction(QStringLiteral("Setup"));
  mnuSetupKaraokeWindow->setVisible(false);
}

}  // namespace karaoke
