#include "karaoke/words_canvas.h"

#include <QPainter>
#include <QPaintEvent>

namespace karaoke {

WordsCanvas::WordsCanvas(QWidget* parent) : QWidget(parent) {
  // The buffer covers every pixel, so nothing needs erasing before it is painted.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WordsCanvas::fitBuffer(const QColor& backColor) {
  if (buffer_.size() == size()) return;
  buffer_ = QImage(size(), QImage::Format_RGB32);
  buffer_.fill(backColor);
}

void WordsCanvas::Cls(const QColor& backColor) { buffer_.fill(backColor); }

void WordsCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

}  // namespace karaoke
