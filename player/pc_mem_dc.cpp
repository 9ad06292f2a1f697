#include "player/pc_mem_dc.h"

#include <QPainter>

namespace player {

void pcMemDC::Width(std::int32_t Value) {
  if (Value == width_) return;
  width_ = Value;
  (void)hDC(width_, height_);
}

void pcMemDC::Height(std::int32_t Value) {
  if (Value == height_) return;
  height_ = Value;
  (void)hDC(width_, height_);
}

QImage* pcMemDC::hDC(std::int32_t width, std::int32_t height) {
  if (surface_.isNull()) {
    if (width > 0 && height > 0) CreateMemDC(width, height);
  } else if (width > width_ || height > height_) {
    // Against the stored size: a setter that stored a larger one leaves the surface as it is.
    CreateMemDC(width, height);
  }
  return surface_.isNull() ? nullptr : &surface_;
}

void pcMemDC::CreateMemDC(std::int32_t width, std::int32_t height) {
  DestroyMemDC();
  surface_ = QImage(width, height, QImage::Format_RGB32);
  if (surface_.isNull()) return;
  surface_.fill(Qt::black);
  width_ = width;
  height_ = height;
}

void pcMemDC::DestroyMemDC() {
  surface_ = QImage();
  width_ = 0;
  height_ = 0;
}

void pcMemDC::Draw(QPaintDevice& target, std::int32_t xSrc, std::int32_t ySrc, std::int32_t WidthSrc,
                   std::int32_t HeightSrc, std::int32_t xDst, std::int32_t yDst) const {
  if (surface_.isNull()) return;
  const QRect asked(xSrc, ySrc, WidthSrc > 0 ? WidthSrc : width_, HeightSrc > 0 ? HeightSrc : height_);
  const QRect source = asked.intersected(surface_.rect());
  if (source.isEmpty()) return;
  QPainter painter(&target);
  painter.setClipRect(QRect(0, 0, target.width(), target.height()));
  painter.drawImage(QPoint(xDst + source.x() - xSrc, yDst + source.y() - ySrc), surface_, source);
}

}  // namespace player
