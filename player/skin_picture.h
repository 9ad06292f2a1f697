#pragma once
// SkinPicture: a small surface of the skin that draws no face of its own. It shows its background
// colour until a sprite cell is copied onto it, keeps what was copied (it survives repaints) and
// reports the mouse on it with positions in its own pixels. While a button is held, Qt delivers
// moves and the release to the surface that took the press, wherever the pointer is.

#include "player/sprite_cell.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace player {

class SkinPicture final : public QWidget {
  Q_OBJECT

 public:
  SkinPicture(QWidget* parent, const QRect& place, const QColor& background);

  // Copies the cell (column, row) of a strip of `columns` x 2 cells onto the top-left corner.
  void paintCell(const QImage& strip, int columns, int column, SpriteRow row);
  // Replaces the whole picture (a backdrop); an empty image shows the background colour again.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 signals:
  void mousePressed(Qt::MouseButton button, QPointF at);
  void mouseMoved(Qt::MouseButtons buttons, QPointF at);
  void mouseReleased(Qt::MouseButton button, QPointF at);
  void doubleClicked(Qt::MouseButton button, QPointF at);
  // The surface went out of sight: a press it held will not see its release.
  void hidden();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor background_;
  QImage picture_;
};

}  // namespace player
