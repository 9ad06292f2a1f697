#include "player/skin_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace player {

SkinPicture::SkinPicture(QWidget* parent, const QRect& place, const QColor& background)
    : QWidget(parent), background_(background) {
  setGeometry(place);
  // Moves are reported without a button held too: the volume drag follows any move.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinPicture::paintCell(const QImage& strip, int columns, int column, SpriteRow row) {
  if (picture_.size() != size()) {
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(background_);
    QPainter(&grown).drawImage(0, 0, picture_);
    picture_ = grown;
  }
  copySpriteCell(strip, spriteCell(strip.size(), columns, column, row), picture_);
  update();
}

void SkinPicture::setPicture(const QImage& picture) {
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  update();
}

void SkinPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) { emit mousePressed(event->button(), event->position()); }

void SkinPicture::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->buttons(), event->position()); }

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event->button(), event->position()); }

void SkinPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(event->button(), event->position());
}

void SkinPicture::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit hidden();
}

}  // namespace player
