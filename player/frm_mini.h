#pragma once
// frmMini: the player's mini mode, a small skinned strip that stands in for the player window
// with a time label, a title strip and seven buttons. It plays nothing itself: its buttons and
// keys go to the player window, and the players write the time, the title and the play, pause
// and stop faces into it. Dragged by its backdrop, time label or title strip. Window thread only.

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace player {

class SkinPicture;
class TitleStrip;

class frmMini final : public QWidget {
  Q_OBJECT

 public:
  frmMini();

  // Drag hooks, with positions in the window's own pixels.
  void MiniMaskMove(float x, float y);
  void MiniMaskDown(float x, float y);
  // Paints button IndexButton (0 to 6) lit or pressed when Active, else normal.
  void Images_Buttons(std::int16_t IndexButton, bool Active);

  // True: the time label shows the elapsed time; false: the remaining time.
  bool bolTimeAct = false;

  // Controls.
  SkinPicture* picMini = nullptr;
  QImage picBotones;  // the buttons' sprite, 7 x 2 cells
  static constexpr int kButtonCount = 7;
  std::array<SkinPicture*, kButtonCount> picNormal{};
  TitleStrip* picScroll = nullptr;
  QLabel* lblTiempoT = nullptr;

  bool dragging() const { return MiniDragging; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createButtons();
  void Form_KeyPress(int KeyAscii);
  void picNormal_MouseDown(int Index, Qt::MouseButton Button);
  void picNormal_MouseUp(int Index, Qt::MouseButton Button);
  void picScroll_DblClick();
  void lblTiempoT_DblClick();
  // A press, move or release on a surface the strip is dragged by; at is on that surface.
  void dragSurfaceDown(Qt::MouseButton button, QWidget* surface, QPointF at);
  void dragSurfaceMove(QWidget* surface, QPointF at);
  void dragSurfaceUp();

  bool MiniDragging = false;
  QPointF DragGrip;       // where the pointer holds the window, in its own pixels
  int PressedButton = -1;  // the button a left press went down on, until its release
};

// The one mini player, created hidden on first use and kept until the program ends.
frmMini& MiniPlayer();
frmMini* LoadedMiniPlayer();

}  // namespace player
