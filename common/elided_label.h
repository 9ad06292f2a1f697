#pragma once
// A one-line label of a fixed width: a text too long for it ends in "…", and its tooltip holds
// the whole text, so that a long text never widens the label or pushes its neighbours.

#include <QWidget>

namespace common {

class ElidedLabel final : public QWidget {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Shows text, cut to the width with "…" when it does not fit; the tooltip holds all of it.
  void setText(const QString& text);
  void setAlignment(Qt::Alignment alignment);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The text as it shows in the label's present width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace common
