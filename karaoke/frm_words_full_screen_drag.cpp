// Moving the window by dragging it: on the window itself with live position labels, which keeps
// the new place for the next size change, or through "Move Me" without either.

#include "karaoke/frm_words_full_screen.h"
#include "karaoke/words_canvas.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace karaoke {

void frmWordsFullScreen::Form_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
  if (button == Qt::LeftButton) {
    ShowPositionLabels();
    tmrMouseDown->start();
    beginDrag(globalPos, true);
  } else if (button == Qt::RightButton) {
    mnuKaraokeWindowsize->popup(globalPos);
  }
}

void frmWordsFullScreen::cmdMoveForm_MouseDown(const QPoint& globalPos) { beginDrag(globalPos, false); }

void frmWordsFullScreen::beginDrag(const QPoint& globalPos, bool withLabels) {
  drag_ = Drag{globalPos, pos(), withLabels};
}

void frmWordsFullScreen::dragTo(const QPoint& globalPos) { move(drag_->windowStart + globalPos - drag_->pressGlobal); }

void frmWordsFullScreen::endDrag() {
  const bool withLabels = drag_->withLabels;
  drag_.reset();
  if (!withLabels) return;
  tmrMouseDown->stop();
  unsetCursor();
  writePositionLabels();
  if (KaraokeWords().FullScreen == 0) {
    KaraokeWords().SavedTop = y();
    KaraokeWords().SavedLeft = x();
  }
  HidePositionLabels();
}

void frmWordsFullScreen::tmrMouseDown_Timer() {
  setCursor(Qt::SizeAllCursor);
  writePositionLabels();
}

void frmWordsFullScreen::writePositionLabels() {
  lblTop->setText(QString::number(y()));
  lblLeft->setText(QString::number(x()));
  lblWidth->setText(QString::number(canvas_->width()));
  lblHeight->setText(QString::number(canvas_->height()));
}

void frmWordsFullScreen::ShowPositionLabels() { setPositionLabelsVisible(true); }

void frmWordsFullScreen::HidePositionLabels() { setPositionLabelsVisible(false); }

void frmWordsFullScreen::setPositionLabelsVisible(bool visible) {
  for (QLabel* label : {lblTop, lblLeft, lblWidth, lblHeight, lblTopText, lblLeftText, lblWidthText, lblHeightText}) {
    label->setVisible(visible);
  }
}

}  // namespace karaoke
