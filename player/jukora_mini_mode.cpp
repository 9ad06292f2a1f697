// Mini mode: the mini player stands in for the window, shows the time, the title and the play,
// pause and stop faces, and gives the window back at the place the strip was dragged to.

#include "player/jukora.h"

#include "platform/forms/rounding.h"
#include "player/frm_mini.h"
#include "player/title_strip.h"
#include "tags/m_start.h"

#include <QLabel>

namespace player {

void Jukora::Show_Mini_Player() {
  tags::SharedPlayerState& shared = tags::mStart();
  shared.MiniMode = true;
  frmMini& mini = MiniPlayer();
  mini.move(pos());
  hide();
  mini.show();
  mini.activateWindow();
  if (!bolToyBuscando) Scroll_Text(shared.TitleText, mini.picScroll);
  Refresh_Buttons();
  // A paused player's timer writes no time: the strip shows where it stands at once.
  if (PlayerPos && PlayerIsPlaying != tags::kStopped) ShowMiniPlayerTime(PlayerPos->CurrentPosition(), PlayerPos->Duration());
}

void Jukora::Show_Full_Player() {
  tags::SharedPlayerState& shared = tags::mStart();
  if (!shared.MiniMode) return;
  shared.MiniMode = false;
  if (frmMini* mini = LoadedMiniPlayer()) {
    move(mini->pos());
    mini->hide();
  }
  show();
  activateWindow();
  // The window's own strip and time were left alone while the mini player showed them.
  Scroll_Text(shared.TitleText, picScroll);
  if (PlayerPos && PlayerIsPlaying != tags::kStopped) lblTiempoT->setText(Convert_Time(forms::toLong(PlayerPos->CurrentPosition())));
}

void Jukora::ShowMiniPlayerTime(double position, double duration) {
  frmMini& mini = MiniPlayer();
  mini.lblTiempoT->setText(mini.bolTimeAct ? Convert_Time(forms::toLong(position))
                                           : QStringLiteral("-") + Convert_Time(forms::toLong(duration - position)));
}

}  // namespace player
