// The editor's player: the file shown, played through a filter graph, with the elapsed time and
// the duration, a position thumb that follows the song and can be dragged to seek, a volume
// thumb, and on every tick the lyrics view kept on the line of the elapsed time.

#include "tags/frm_tags.h"

#include "platform/forms/rounding.h"
#include "tags/convert_time.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"
#include "tags/mp3_player_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tags {
namespace {

constexpr int kSkipSeconds = 5;
constexpr double kThumbTravel = 128;  // the position thumb's left runs 0 .. 129; left 1 is the start
constexpr int kLastThumbLeft = 129;
constexpr int kLastVolumeTop = 89;
constexpr int kVolumePerPercent = 50;

}  // namespace

bool frmTags::Play_File(const QString& file) {
  auto graph = std::make_shared<media::FilgraphManager>();
  TagMediaControl = graph;
  TagMediaPosition = graph;
  TagAudio = graph;
  if (!graph->RenderFile(file) || !graph->Run()) {
    mStart().TagsPlayerState = kStopped;
    PlayingFile.clear();
    Stop_Player();
    return false;
  }
  (void)graph->Volume(Jukora().PlayerVolume());
  mStart().TagsPlayerState = kPlaying;
  PlayingFile = file;
  return true;
}

void frmTags::Stop_Player() {
  playTimer->stop();
  PlayStatus = kStopped;
  if (TagMediaControl) TagMediaControl->Stop();
  mStart().TagsPlayerState = kStopped;
  // Releasing the graph closes the file.
  TagMediaControl.reset();
  TagMediaPosition.reset();
  TagAudio.reset();
}

void frmTags::Pause_Player() {
  if (mStart().TagsPlayerState == kStopped || !TagMediaControl) return;
  if (TagMediaControl->GetState(0) == media::State_Running) {
    (void)TagMediaControl->Pause();
    mStart().TagsPlayerState = kPaused;
  } else {
    playTimer->start();
    (void)TagMediaControl->Run();
    mStart().TagsPlayerState = kPlaying;
  }
}

void frmTags::Five_Seg_Forward() {
  if (mStart().TagsPlayerState == kPaused) Pause_Player();
  if (!TagMediaPosition) return;
  (void)TagMediaPosition->CurrentPosition(
      std::min(TagMediaPosition->CurrentPosition() + kSkipSeconds, TagMediaPosition->Duration()));
}

void frmTags::Five_Seg_Backward() {
  if (mStart().TagsPlayerState == kPaused) Pause_Player();
  if (!TagMediaPosition) return;
  (void)TagMediaPosition->CurrentPosition(std::max(TagMediaPosition->CurrentPosition() - kSkipSeconds, 0.0));
}

void frmTags::cmdPlayer_Click(int Index) {
  playTimer->stop();
  cmdPlayer[2]->setEnabled(true);
  cmdPlayer[3]->setEnabled(true);
  switch (Index) {
    case 0: Five_Seg_Backward(); break;
    case 1:
      PlayStatus = kPlaying;
      cmdPlayer[1]->setEnabled(false);
      if (Jukora().PlayerState() == kPlaying) Jukora().Stop_Player();
      mStart().LyricsWindowOpen = true;
      Load_File_Tags();
      playTimer->start();
      if (Play_File(CurrentFile)) (void)TagAudio->Volume(TagVolume);
      break;
    case 2: Pause_Player(); break;
    case 3:
      Stop_Player();
      PlayingFile.clear();
      LyricsRef.clear();
      UnloadLyricsView();
      cmdPlayer[1]->setEnabled(true);
      positionThumb->move(0, 0);
      ThumbLeft = 0;
      break;
    case 4: Five_Seg_Forward(); break;
    default: break;
  }
  txtLyrics->setFocus();
}

void frmTags::playTimer_Timer() {
  if (!TagMediaPosition) {
    playTimer->stop();
    return;
  }
  const double duration = TagMediaPosition->Duration();
  lblDuracion->setText(Convert_Time(forms::toLong(duration)));
  if (PlayStatus == kPlaying) {
    if (Dragging) return;
    if (TagMediaPosition->CurrentPosition() >= duration) {
      Stop_Player();
      PlayStatus = kStopped;
    }
  }
  // In mini mode the time shows in the mini player and this label stays: the lyrics follow the
  // elapsed time itself.
  QString elapsed = lblTiempoT->text();
  if (TagMediaPosition) {
    const double position = TagMediaPosition->CurrentPosition();
    elapsed = Convert_Time(forms::toLong(position));
    if (mStart().MiniMode) {
      Jukora().ShowMiniPlayerTime(position, duration);
    } else {
      lblTiempoT->setText(elapsed);
    }
    ShowTime(forms::toInteger(position));
  }
  if (Mmp3().HasLyrics3 && mStart().LyricsWindowOpen) Sync_Lyrics_Focus(elapsed);
}

void frmTags::ShowTime(std::int16_t pos) {
  // Without a duration there is no place to show (and nothing to divide by).
  const double duration = TagMediaPosition ? TagMediaPosition->Duration() : 0.0;
  if (duration <= 0) return;
  const int left = std::min(static_cast<int>(std::floor(kThumbTravel * pos / duration)) + 1, kLastThumbLeft);
  positionThumb->move(left, 0);
  ThumbLeft = static_cast<float>(left);
}

double frmTags::timeAtThumb(double left) const {
  const double duration = TagMediaPosition ? TagMediaPosition->Duration() : 0.0;
  return std::max(std::floor((left - 1) / kThumbTravel * duration * 1000) / 1000, 0.0);
}

void frmTags::SliderReproduccioN_Down(float x) {
  if (PlayStatus == kStopped || Dragging) return;
  PressedX = x;
  ThumbLeft = static_cast<float>(positionThumb->x());
  Dragging = true;
}

void frmTags::SliderReproduccioN_Move(float x) {
  if (PlayStatus == kStopped || !Dragging) return;
  const auto left = static_cast<float>(
      std::clamp(forms::roundHalfEven(static_cast<double>(x - PressedX + ThumbLeft)), 0.0, double{kLastThumbLeft}));
  ThumbLeft = left;
  positionThumb->move(static_cast<int>(left), 0);
  lblTiempoT->setText(Convert_Time(static_cast<std::int32_t>(timeAtThumb(left))));
}

void frmTags::SliderReproduccioN_Up() {
  if (PlayStatus == kStopped) return;
  Dragging = false;
  if (!TagMediaPosition) return;
  (void)TagMediaPosition->CurrentPosition(timeAtThumb(ThumbLeft));
  if (mStart().TagsPlayerState == kPaused) Pause_Player();
}

void frmTags::Volume_Thumb_Down(float y) {
  if (VolumeDragging) return;
  PressedY = y;
  ThumbTop = static_cast<float>(volumeThumb->y());
  VolumeDragging = true;
}

void frmTags::Volume_Thumb_Move(float y) {
  if (!VolumeDragging) return;
  const auto top = static_cast<std::int16_t>(
      std::clamp(forms::roundHalfEven(static_cast<double>(y - PressedY + ThumbTop)), 0.0, double{kLastVolumeTop}));
  ThumbTop = top;
  Ajust_Volume(top);
}

void frmTags::Ajust_Volume(std::int16_t top) {
  const int placed = std::clamp<int>(top, 0, kLastVolumeTop);
  volumeThumb->move(0, placed);
  const auto percent = static_cast<int>(forms::roundHalfEven(placed * 100.0 / kLastVolumeTop));
  const auto volume = static_cast<std::int16_t>(-(percent * kVolumePerPercent));
  if (!TagAudio) {
    TagVolume = volume;
    return;
  }
  if (TagAudio->Volume(volume)) TagVolume = static_cast<std::int16_t>(TagAudio->Volume());
}

bool frmTags::eventFilter(QObject* watched, QEvent* event) {
  if (watched != positionThumb && watched != volumeThumb) return QMainWindow::eventFilter(watched, event);
  const bool position = watched == positionThumb;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      if (position) {
        SliderReproduccioN_Down(static_cast<float>(at.x()));
      } else {
        Volume_Thumb_Down(static_cast<float>(at.y()));
      }
      return true;
    }
    case QEvent::MouseMove: {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      if (position) {
        SliderReproduccioN_Move(static_cast<float>(at.x()));
      } else {
        Volume_Thumb_Move(static_cast<float>(at.y()));
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
      if (position) {
        SliderReproduccioN_Up();
      } else {
        VolumeDragging = false;
      }
      return true;
    default: return QMainWindow::eventFilter(watched, event);
  }
}

}  // namespace tags
