#pragma once
// The client area of the karaoke words window: the lines are drawn into a back buffer, which
// this widget paints, so the picture survives every repaint and can be read back.

#include <QColor>
#include <QImage>
#include <QWidget>

namespace karaoke {

class WordsCanvas : public QWidget {
 public:
  explicit WordsCanvas(QWidget* parent);

  QImage& buffer() { return buffer_; }
  const QImage& buffer() const { return buffer_; }

  // Gives the buffer the widget's size; a buffer of a new size starts cleared to the colour.
  void fitBuffer(const QColor& backColor);

  // Clears the buffer to the colour (the forms runtime's Cls).
  void Cls(const QColor& backColor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage buffer_;
};

}  // namespace karaoke
