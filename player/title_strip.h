#pragma once
// The title strip: a title centred when it fits, else moved through the strip one pixel a tick,
// coming round again after a gap.

#include <QString>
#include <QWidget>

namespace player {

class TitleStrip final : public QWidget {
  Q_OBJECT

 public:
  explicit TitleStrip(QWidget* parent);

  // Shows text centred; false, showing nothing yet, when it is wider than the strip.
  bool showTitle(const QString& text);
  // One step of a title too wide to be centred.
  void advance();
  void clearTitle();

  const QString& title() const { return text_; }
  int offset() const { return offset_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int textWidth() const;

  QString text_;
  bool centred_ = true;
  int offset_ = 0;
};

}  // namespace player
