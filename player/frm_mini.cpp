#include "player/frm_mini.h"

#include "platform/forms/form_instance.h"
#include "platform/forms/gdi_font.h"
#include "platform/forms/rounding.h"
#include "player/jukora.h"
#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "player/title_strip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace player {
namespace {

constexpr int kWidth = 284;
constexpr int kHeight = 42;
// The design's Tahoma 6.75 pt is 9 pixels on its 96-dpi screen.
constexpr int kTextPixels = 9;

forms::FormInstance<frmMini>& instance() {
  static forms::FormInstance<frmMini> window;
  return window;
}

QFont stripFont() {
  QFont font(forms::installedFace(QStringLiteral("Tahoma")));
  font.setPixelSize(kTextPixels);
  font.setBold(true);
  return font;
}

// Buttons whose face shows the press; the play, pause and stop faces follow the player's state.
bool showsPress(int index) { return index == 0 || index >= 4; }

}  // namespace

frmMini::frmMini() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(kWidth, kHeight);
  // The strip takes the keys whichever of its parts was clicked: none of them takes the focus.
  setFocusPolicy(Qt::StrongFocus);
  picMini = new SkinPicture(this, QRect(0, 0, kWidth, kHeight), QColor(255, 0, 255));
  picMini->setPicture(skinArt(SkinArt::MiniPanel));
  picBotones = skinArt(SkinArt::MiniBotones);
  createButtons();
  // Every button starts on its normal face; the player's state lights play, pause or stop.
  for (std::int16_t button = 0; button < kButtonCount; ++button) Images_Buttons(button, false);
  picScroll = new TitleStrip(picMini);
  picScroll->setGeometry(47, 14, 124, 11);
  picScroll->setFont(stripFont());
  lblTiempoT = new QLabel(QStringLiteral("00:00"), picMini);
  lblTiempoT->setGeometry(7, 13, 37, 11);
  lblTiempoT->setFont(stripFont());
  lblTiempoT->setStyleSheet(QStringLiteral("color: white"));
  for (QObject* surface : {static_cast<QObject*>(picMini), static_cast<QObject*>(lblTiempoT),
                           static_cast<QObject*>(picScroll)}) {
    surface->installEventFilter(this);
  }
}

void frmMini::createButtons() {
  constexpr std::array kLefts{183, 197, 211, 224, 237, 254, 266};
  for (int i = 0; i < kButtonCount; ++i) {
    picNormal[i] = new SkinPicture(picMini, QRect(kLefts[i], 16, 11, 8), Qt::yellow);
    connect(picNormal[i], &SkinPicture::mousePressed, this, [this, i](Qt::MouseButton button) { picNormal_MouseDown(i, button); });
    connect(picNormal[i], &SkinPicture::mouseReleased, this, [this, i](Qt::MouseButton button) { picNormal_MouseUp(i, button); });
  }
}

void frmMini::Images_Buttons(std::int16_t IndexButton, bool Active) {
  if (IndexButton < 0 || IndexButton >= kButtonCount) return;
  picNormal[IndexButton]->paintCell(picBotones, kMiniBotonesColumns, IndexButton, Active ? SpriteRow::Pressed : SpriteRow::Normal);
}

void frmMini::MiniMaskDown(float x, float y) {
  MiniDragging = true;
  DragGrip = QPointF(x, y);
}

void frmMini::MiniMaskMove(float x, float y) {
  if (!MiniDragging) return;
  // The pointer keeps its grip on the window: the window follows it by what it moved.
  move(pos() + QPoint(forms::toInteger(x - DragGrip.x()), forms::toInteger(y - DragGrip.y())));
}

void frmMini::dragSurfaceDown(Qt::MouseButton button, QWidget* surface, QPointF at) {
  if (button != Qt::LeftButton) return;
  const QPointF onWindow = surface->mapTo(this, at);
  MiniMaskDown(static_cast<float>(onWindow.x()), static_cast<float>(onWindow.y()));
}

void frmMini::dragSurfaceMove(QWidget* surface, QPointF at) {
  const QPointF onWindow = surface->mapTo(this, at);
  MiniMaskMove(static_cast<float>(onWindow.x()), static_cast<float>(onWindow.y()));
}

void frmMini::dragSurfaceUp() { MiniDragging = false; }

// The backdrop, the time label and the title strip: the strip is dragged by any of them. Their
// mouse events end here, so that the label's and the strip's do not reach the backdrop too.
bool frmMini::eventFilter(QObject* watched, QEvent* event) {
  auto* surface = static_cast<QWidget*>(watched);
  const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseButtonPress: dragSurfaceDown(mouse()->button(), surface, mouse()->position()); return true;
    case QEvent::MouseMove: dragSurfaceMove(surface, mouse()->position()); return true;
    case QEvent::MouseButtonRelease: dragSurfaceUp(); return true;
    case QEvent::MouseButtonDblClick:
      if (watched == lblTiempoT) lblTiempoT_DblClick();
      if (watched == picScroll) picScroll_DblClick();
      return true;
    default: return QWidget::eventFilter(watched, event);
  }
}

void frmMini::picNormal_MouseDown(int Index, Qt::MouseButton Button) {
  if (Button != Qt::LeftButton) return;
  PressedButton = Index;
  if (showsPress(Index)) Images_Buttons(static_cast<std::int16_t>(Index), true);
}

void frmMini::picNormal_MouseUp(int Index, Qt::MouseButton Button) {
  // Only the release of the press that went down on this button counts.
  if (Button != Qt::LeftButton || PressedButton != Index) return;
  PressedButton = -1;
  MiniDragging = false;
  if (showsPress(Index)) Images_Buttons(static_cast<std::int16_t>(Index), false);
  Jukora* player = LoadedJukora();
  if (player == nullptr) return;
  switch (Index) {
    case 0: player->Previous_Track(); break;
    case 1: player->Play(); break;
    case 2: player->Pause_Play(); break;
    case 3: player->Stop_Player(); break;
    case 4: player->Next_Track(); break;
    case 5: player->Show_Full_Player(); break;
    case 6: player->close(); break;
    default: break;
  }
}

void frmMini::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1) Form_KeyPress(text.at(0).unicode());
}

// The player window's own volume and skip keys.
void frmMini::Form_KeyPress(int KeyAscii) {
  if (Jukora* player = LoadedJukora()) player->Form_KeyPress(KeyAscii);
}

void frmMini::lblTiempoT_DblClick() { bolTimeAct = !bolTimeAct; }

void frmMini::picScroll_DblClick() {
  Jukora* player = LoadedJukora();
  if (player == nullptr) return;
  if (player->bolToyBuscando) player->bolToyBuscando = false;
  player->holdOrResumeTitle(*picScroll);
}

frmMini& MiniPlayer() { return instance().get(); }

frmMini* LoadedMiniPlayer() { return instance().loaded(); }

}  // namespace player
