#include "karaoke/frm_words_full_screen.h"

#include "karaoke/words_canvas.h"
#include "platform/forms/form_instance.h"
#include "platform/forms/windows_color.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace karaoke {
namespace {

// The client size the window is designed at, before the first size change.
constexpr QSize kDesignClientSize(558, 168);

forms::FormInstance<frmWordsFullScreen>& instance() {
  static forms::FormInstance<frmWordsFullScreen> form;
  return form;
}

}  // namespace

frmWordsFullScreen::frmWordsFullScreen() {
  buildControls();
  connectHandlers();
  resize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar->sizeHint().height());
  Form_Load();
}

frmWordsFullScreen::~frmWordsFullScreen() {
  if (!unloaded_) Form_Unload();
}

void frmWordsFullScreen::connectHandlers() {
  const std::initializer_list<std::pair<QPushButton*, void (frmWordsFullScreen::*)()>> sizeButtons = {
      {cmd560_160, &frmWordsFullScreen::cmd560_160_Click},       {cmd320_240, &frmWordsFullScreen::cmd320_240_Click},
      {cmd480_360, &frmWordsFullScreen::cmd480_360_Click},       {cmd640_480, &frmWordsFullScreen::cmd640_480_Click},
      {cmd800_600, &frmWordsFullScreen::cmd800_600_Click},       {cmdFin640x480, &frmWordsFullScreen::cmdFin640x480_Click},
      {cmdFun800x600, &frmWordsFullScreen::cmdFun800x600_Click},
  };
  for (const auto& [button, handler] : sizeButtons) connect(button, &QPushButton::clicked, this, handler);

  const std::initializer_list<std::pair<QAction*, void (frmWordsFullScreen::*)()>> menuItems = {
      {mnuCloseKaraokeWindow, &frmWordsFullScreen::mnuCloseKaraokeWindow_Click},
      {mnuOnTopAlways, &frmWordsFullScreen::mnuOnTopAlways_Click},
      {mnuOnTopNever, &frmWordsFullScreen::mnuOnTopNever_Click},
      {mnuKaraokeWindowsize_default, &frmWordsFullScreen::mnuKaraokeWindowsize_default_Click},
      {mnuKaraokeWindowsize_320_240, &frmWordsFullScreen::mnuKaraokeWindowsize_320_240_Click},
      {mnuKaraokeWindowsize_480_360, &frmWordsFullScreen::mnuKaraokeWindowsize_480_360_Click},
      {mnuKaraokeWindowsize_640_480, &frmWordsFullScreen::mnuKaraokeWindowsize_640_480_Click},
      {mnuKaraokeWindowsize_800_600, &frmWordsFullScreen::mnuKaraokeWindowsize_800_600_Click},
      {mnu_Fun_KaraokeWindowsize_649_480, &frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_649_480_Click},
      {mnu_Fun_KaraokeWindowsize_800_600, &frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_800_600_Click},
  };
  for (const auto& [item, handler] : menuItems) connect(item, &QAction::triggered, this, handler);

  connect(tmrMouseDown, &QTimer::timeout, this, &frmWordsFullScreen::tmrMouseDown_Timer);
  canvas_->installEventFilter(this);
  cmdMoveForm->installEventFilter(this);
}

void frmWordsFullScreen::Form_Load() {
  KaraokeWordsState& state = KaraokeWords();
  placeClientArea();
  state.WordsWindowOpen = -1;
  state.FullScreen = 0;
  if (state.SavedTop != 0) move(x(), state.SavedTop);
  if (state.SavedLeft != 0) move(state.SavedLeft, y());

  switch (state.SizeMode) {
    case 0:
      if (state.SavedTop != 0) cmd560_160->click();
      break;
    case 8:
    case 9: cmd560_160->click(); break;
    case 1: cmd320_240->click(); break;
    case 2: cmd480_360->click(); break;
    case 3: cmd640_480->click(); break;
    case 4: cmd800_600->click(); break;
    default: break;
  }

  SetDefaultColors();
  RedrawWords();
  backColor_ = forms::toColor(state.WordsBackColor);
  refreshWindow();
  SetOnTop(true);
  changeSize(2);
}

void frmWordsFullScreen::Form_Unload() {
  KaraokeWordsState& state = KaraokeWords();
  state.WordsWindowOpen = 0;
  state.FullScreen = 0;
  state.SavedTop = y();
  state.SavedLeft = x();
}

void frmWordsFullScreen::unload() {
  if (unloaded_) return;
  Form_Unload();
  unloaded_ = true;
  hide();
  instance().unloadLater();
}

void frmWordsFullScreen::Form_Resize() {
  lblTop->setText(QString::number(y()));
  lblLeft->setText(QString::number(x()));
  lblWidth->setText(QString::number(width()));
  lblHeight->setText(QString::number(height()));
}

void frmWordsFullScreen::Form_KeyDown(int key) {
  switch (key) {
    case Qt::Key_Escape:
      unload();
      KaraokeWords().WordsWindowOpen = 0;
      KaraokeWords().FullScreen = 0;
      break;
    case Qt::Key_F3:
    case Qt::Key_F4:
      cmdMoveForm->hide();
      showSizeButtons(key == Qt::Key_F4);
      break;
    default: break;
  }
}

void frmWordsFullScreen::showSizeButtons(bool shown) {
  for (QPushButton* button : {cmd320_240, cmd480_360, cmd560_160, cmd640_480, cmd800_600, cmdHideControls}) {
    button->setVisible(shown);
  }
}

void frmWordsFullScreen::Form_DblClick() { hide(); }

void frmWordsFullScreen::lblPlayPosition_Change() {
  if (KaraokeWords().FullScreen != 0) cmdPlayPositionScreen->setText(lblPlayPosition->text());
}

void frmWordsFullScreen::setPlayPosition(const QString& caption) {
  if (lblPlayPosition->text() == caption) return;
  lblPlayPosition->setText(caption);
  lblPlayPosition_Change();
}

void frmWordsFullScreen::mnuCloseKaraokeWindow_Click() {
  KaraokeWordsState& state = KaraokeWords();
  state.SavedTop = y();
  state.SavedLeft = x();
  state.SavedWidth = width();
  state.SavedHeight = height();
  unload();
}

void frmWordsFullScreen::mnuOnTopAlways_Click() {
  SetOnTop(true);
  mnuOnTopAlways->setChecked(true);
  mnuOnTopNever->setChecked(false);
}

void frmWordsFullScreen::mnuOnTopNever_Click() {
  SetOnTop(false);
  mnuOnTopAlways->setChecked(false);
  mnuOnTopNever->setChecked(true);
}

void frmWordsFullScreen::mnuKaraokeWindowsize_default_Click() { cmd560_160->click(); }
void frmWordsFullScreen::mnuKaraokeWindowsize_320_240_Click() { cmd320_240->click(); }
void frmWordsFullScreen::mnuKaraokeWindowsize_480_360_Click() { cmd480_360->click(); }
void frmWordsFullScreen::mnuKaraokeWindowsize_640_480_Click() { cmd640_480->click(); }
void frmWordsFullScreen::mnuKaraokeWindowsize_800_600_Click() { cmd800_600->click(); }
void frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_649_480_Click() { cmdFin640x480->click(); }
void frmWordsFullScreen::mnu_Fun_KaraokeWindowsize_800_600_Click() { cmdFun800x600->click(); }

bool frmWordsFullScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_ && watched != cmdMoveForm) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint global = mouse->globalPosition().toPoint();
      if (watched == cmdMoveForm) {
        cmdMoveForm_MouseDown(global);
        return false;  // the button still shows itself pressed
      }
      Form_MouseDown(mouse->button(), global);
      return true;
    }
    case QEvent::MouseMove:
      if (drag_) dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return watched == canvas_;
    case QEvent::MouseButtonRelease:
      if (drag_) endDrag();
      return watched == canvas_;
    case QEvent::MouseButtonDblClick:
      if (watched != canvas_) return false;
      Form_DblClick();
      return true;
    default: return false;
  }
}

void frmWordsFullScreen::keyPressEvent(QKeyEvent* event) { Form_KeyDown(event->key()); }

void frmWordsFullScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmWordsFullScreen::closeEvent(QCloseEvent* event) {
  unload();
  event->accept();
}

frmWordsFullScreen& WordsFullScreenWindow() { return instance().get(); }

bool WordsFullScreenWindowExists() { return instance().exists(); }

void UnloadWordsFullScreenWindow() { instance().unload(); }

}  // namespace karaoke
