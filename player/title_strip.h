#pragma once
// The title strip: a title centred when it fits, else moved through the strip one pixel a tick,
// followed after a gap by its own beginning, so that some of it always shows. The strip is also
// the window's handle: pressing on it and moving drags the frameless window; a press and release
// without moving is a click.

#include <QPoint>
#include <QString>
#include <QWidget>

namespace player {

class TitleStrip final : public QWidget {
  Q_OBJECT

 public:
  explicit TitleStrip(QWidget* parent);

  // Shows text centred; false, starting it at the strip's left edge, when it is wider than the strip.
  bool showTitle(const QString& text);
  // Whether text is narrow enough to be shown centred.
  bool fits(const QString& text) const;
  // One step of a title too wide to be centred.
  void advance();
  void clearTitle();

  const QString& title() const { return text_; }
  int offset() const { return offset_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int textWidth(const QString& text) const;

  QString text_;
  bool centred_ = true;
  int offset_ = 0;
  // A press in progress: where it was on the screen and where the window then stood.
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressedAt_;
  QPoint windowAt_;
};

}  // namespace player
