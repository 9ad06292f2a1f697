// The skin's faces and mouse: which sprite cell each button shows, the play-state and mode
// buttons following the player, and the presses, moves and releases that run the commands and
// drag the position thumb and the volume knob.

#include "player/jukora.h"

#include "player/frm_mini.h"
#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/frm_tags.h"
#include "tags/m_start.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace player {
namespace {

// Mouse buttons as the handlers number them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kNoButton = -1;

constexpr int kFirstMenuButton = 5;
constexpr int kFirstDiscosButton = 15;
constexpr int kLastMenuButton = 14;

enum SkinButton : int {
  Previous = 0,
  PlayButton = 1,
  Pause = 2,
  Stop = 3,
  Next = 4,
  IntroButton = 5,
  Mute = 6,
  Repeat = 7,
  Random = 8,
  PreviousAlbum = 9,
  ListOrCover = 10,
  NextAlbum = 11,
  Hide = 12,
  MiniMask = 13,
  Close = 14,
  Thumb = 15,
  Knob = 16,
};

int buttonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

// The play-state button lit for a player state; none for any other text.
int litPlayStateButton(const QString& state) {
  if (state == tags::kPlaying) return PlayButton;
  if (state == tags::kStopped) return Stop;
  if (state == tags::kPaused) return Pause;
  return kNoButton;
}

}  // namespace

void Jukora::paintFace(int Index, SpriteRow row) {
  if (Index < kFirstMenuButton) {
    imgNormal[Index]->paintCell(picBotones, kBotonesColumns, Index, row);
  } else if (Index < kFirstDiscosButton) {
    imgNormal[Index]->paintCell(picMenu, kMenuColumns, Index - kFirstMenuButton, row);
  } else {
    imgNormal[Index]->paintCell(picDiscos, kDiscosColumns, Index - kFirstDiscosButton, row);
  }
}

void Jukora::Refresh_Buttons() {
  for (const int button : {PlayButton, Stop, Pause}) paintFace(button, SpriteRow::Normal);
  // The mini player's play, pause and stop buttons carry the same numbers.
  frmMini& mini = MiniPlayer();
  for (const std::int16_t button : {PlayButton, Pause, Stop}) mini.Images_Buttons(button, false);
  if (const int lit = litPlayStateButton(PlayerIsPlaying); lit != kNoButton) {
    paintFace(lit, SpriteRow::Pressed);
    mini.Images_Buttons(static_cast<std::int16_t>(lit), true);
  }
}

void Jukora::Images_Buttons(std::int16_t Button, bool Active) {
  if (Button < kFirstMenuButton || Button > kLastMenuButton) return;
  paintFace(Button, Active ? SpriteRow::Pressed : SpriteRow::Normal);
}

void Jukora::connectSkinButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    SkinPicture* button = imgNormal[i];
    const auto press = [this, i](Qt::MouseButton mouse, QPointF at) {
      imgNormal_MouseDown(i, buttonCode(mouse), static_cast<float>(at.x()), static_cast<float>(at.y()));
    };
    connect(button, &SkinPicture::mousePressed, this, press);
    // A quick second click arrives as a double click in place of its press.
    connect(button, &SkinPicture::doubleClicked, this, press);
    connect(button, &SkinPicture::mouseMoved, this, [this, i](Qt::MouseButtons /*held*/, QPointF at) {
      imgNormal_MouseMove(i, static_cast<float>(at.x()), static_cast<float>(at.y()));
    });
    connect(button, &SkinPicture::mouseReleased, this, [this, i](Qt::MouseButton mouse, QPointF at) {
      imgNormal_MouseUp(i, buttonCode(mouse), static_cast<float>(at.x()));
    });
    connect(button, &SkinPicture::hidden, this, [this, i] {
      if (HeldButton == i) endHeldPress();
    });
  }
  connect(picScroll, &TitleStrip::clicked, this, [this] { picScroll_Click(); });
  lblTrackRuta->installEventFilter(this);
}

void Jukora::imgNormal_MouseDown(int Index, int Button, float X, float Y) {
  if (Button != kLeftButton) return;
  if (HeldButton != kNoButton && HeldButton != Index) endHeldPress();
  HeldButton = Index;
  switch (Index) {
    case Random: Randomize_Click(); return;
    case IntroButton: Intro(); return;
    case Mute: Player_Mute(); return;
    case Repeat: Player_Repeat(); return;
    // The play-state buttons follow the player through Refresh_Buttons.
    case PlayButton: Play(); return;
    case Pause: Pause_Play(); return;
    case Stop: Stop_Player(); return;
    case ListOrCover: return;
    case Thumb:
      paintFace(Index, SpriteRow::Pressed);
      SliderReproduccioN_Down(X);
      return;
    case Knob:
      paintFace(Index, SpriteRow::Pressed);
      VolumeSlider_Down(Y);
      return;
    default: paintFace(Index, SpriteRow::Pressed); return;
  }
}

void Jukora::imgNormal_MouseMove(int Index, float X, float Y) {
  if (Index == Thumb) {
    SliderReproduccioN_Move(X);
  } else {
    VolumeSlider_Move(Y);
  }
}

void Jukora::imgNormal_MouseUp(int Index, int Button, float X) {
  // Only the left button's release on the button that took its press counts: a release without
  // a press, or of another mouse button, runs nothing.
  if (Button != kLeftButton || HeldButton != Index) return;
  HeldButton = kNoButton;
  releaseButton(Index, X, true);
}

void Jukora::endHeldPress() {
  const int held = HeldButton;
  if (held == kNoButton) return;
  HeldButton = kNoButton;
  releaseButton(held, 0, false);
}

void Jukora::releaseButton(int Index, float X, bool runCommand) {
  switch (Index) {
    case PlayButton:
    case Pause:
    case Stop:
    case IntroButton:
    case Mute:
    case Repeat: return;
    case ListOrCover:
      // The toggle paints this button's face itself.
      if (runCommand) Front_Click();
      return;
    case Thumb:
      paintFace(Index, SpriteRow::Normal);
      SliderReproduccioN_Up(X);
      return;
    case Knob:
      paintFace(Index, SpriteRow::Normal);
      VolumeSlider_Up();
      // The drag cleared the title strip.
      Scroll_Text(tags::mStart().TitleText, picScroll);
      return;
    default: paintFace(Index, SpriteRow::Normal); break;
  }
  if (!runCommand) return;
  switch (Index) {
    case Previous: Previous_Track(); break;
    case Next: Next_Track(); break;
    case PreviousAlbum: Previous_Album(); break;
    case NextAlbum: Next_Album(); break;
    case Hide: Minimize_Me(); break;
    case MiniMask: Show_Mini_Player(); break;
    case Close: close(); break;
    default: break;
  }
}

void Jukora::Randomize_Click() {}

void Jukora::Minimize_Me() {
  const tags::SharedPlayerState& shared = tags::mStart();
  if (shared.TagsWindowOpen) {
    if (tags::frmTags* editor = tags::LoadedTagEditor()) editor->hide();
  }
  if (shared.LyricsWindowOpen && tags::LyricsViewLoaded()) tags::LyricsView(nullptr).hide();
  if (!shared.MiniMode) {
    hide();
  } else if (frmMini* mini = LoadedMiniPlayer()) {
    mini->hide();
  }
}

void Jukora::picScroll_Click() { holdOrResumeTitle(*picScroll); }

void Jukora::holdOrResumeTitle(const TitleStrip& strip) {
  // Only a scrolling title can be held still and set going again.
  if (strip.fits(tags::mStart().TitleText)) return;
  if (Timer_Texto->isActive()) {
    Timer_Texto->stop();
  } else {
    Timer_Texto->start();
  }
}

void Jukora::lblTrackRuta_DblClick() { bolToyBuscando = false; }

bool Jukora::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblTrackRuta && event->type() == QEvent::MouseButtonDblClick) lblTrackRuta_DblClick();
  return QWidget::eventFilter(watched, event);
}

void Jukora::hideEvent(QHideEvent* event) {
  endHeldPress();
  QWidget::hideEvent(event);
}

void Jukora::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) endHeldPress();
  QWidget::changeEvent(event);
}

}  // namespace player
