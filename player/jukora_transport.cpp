// The transport: starting, pausing, resuming and stopping a file, the play timer with its end of
// track step, skips, the position knob, volume and mute, repeat and intro, track steps (the album
// steps are with the albums).

#include "player/jukora.h"

#include "platform/forms/rounding.h"
#include "player/frm_mini.h"
#include "player/title_strip.h"
#include "tags/convert_time.h"
#include "tags/frm_lyrics.h"
#include "tags/frm_tags.h"
#include "tags/m_start.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace player {
namespace {

constexpr double kSkipSeconds = 5;
constexpr int kKnobTravel = 128;
constexpr int kLastKnobColumn = 129;
constexpr int kLastVolumeTop = 89;
constexpr int kVolumePerPercent = 50;
constexpr int kIntroSeconds = 10;

bool hasTrack() { return tags::mStart().AlbumCount != 0; }

}  // namespace

void Jukora::Play() {
  if (ListaRep->count() == 0 || !hasTrack()) return;
  if (PlayerIsPlaying == tags::kPaused) {
    IntroTicks = 0;
    Pause_Play();
    return;
  }
  // With no entry chosen (a new album, the cover showing) Play starts the list's first file, never
  // a file of another album or none.
  if (ListaRep->currentRow() < 0) {
    selectEntry(0);
    return;
  }
  startCurrent();
}

void Jukora::startCurrent() {
  if (ListaRep->count() == 0 || !hasTrack()) return;
  if (IntroMode) {
    IntroTicks = 0;
    Timer_Intro->start();
  }
  if (tags::mStart().TagsPlayerState != tags::kStopped) {
    if (tags::frmTags* editor = tags::LoadedTagEditor()) editor->Stop_Player();
  }
  playTimer->stop();
  Start_Play();
}

void Jukora::Start_Play() {
  // Replacing the graph releases the previous one, which ends its playback.
  auto graph = std::make_shared<media::FilgraphManager>();
  MediaControl = graph;
  PlayerPos = graph;
  BasicAudio = graph;
  if (!graph->RenderFile(tags::mStart().PlayerFile) || !graph->Run()) {
    Stop_Player();
    return;
  }
  applyVolume(MuteMode ? media::kSilentVolume : VolumeNActuaL);
  Load_File_Tags();
  Update_Lyrics_Header();
  playTimer->start();
  lblDuracion->setText(Convert_Time(forms::toLong(PlayerPos->Duration())));
  PlayerIsPlaying = tags::kPlaying;
  Refresh_Buttons();
}

void Jukora::Stop_Player() {
  if (!hasTrack()) return;
  setPositionKnobLeft(0);
  playTimer->stop();
  if (IntroMode) Timer_Intro->stop();
  lblTiempoT->setText(QStringLiteral("00:00"));
  MiniPlayer().lblTiempoT->setText(QStringLiteral("00:00"));
  PlayerIsPlaying = tags::kStopped;
  Refresh_Buttons();
  if (MediaControl) MediaControl->Stop();
  MediaControl.reset();
  PlayerPos.reset();
  BasicAudio.reset();
  if (hasLyrics3() && tags::mStart().LyricsWindowOpen && tags::LyricsViewLoaded()) {
    tags::LyricsView(nullptr).Reset_Values();
  }
}

void Jukora::Pause_Play() {
  if (ListaRep->count() == 0 || !hasTrack() || PlayerIsPlaying == tags::kStopped || !MediaControl) return;
  if (MediaControl->GetState(0) != media::State_Running) {
    applyVolume(MuteMode ? media::kSilentVolume : VolumeNActuaL);
    if (IntroMode) Timer_Intro->start();
    if (MediaControl->Run()) {
      PlayerIsPlaying = tags::kPlaying;
      Refresh_Buttons();
    }
  } else if (MediaControl->Pause()) {
    PlayerIsPlaying = tags::kPaused;
    Refresh_Buttons();
    if (IntroMode) Timer_Intro->stop();
  }
}

void Jukora::ListaRep_Click() {
  const QListWidgetItem* item = ListaRep->currentItem();
  if (ListaRep->count() == 0 || item == nullptr || item->text().isEmpty()) return;
  tags::mStart().PlayerFile = ListaRepPath + QLatin1Char('/') + item->text().trimmed();
  lblTrackRep->setText(QStringLiteral("Track %1 of %2").arg(ListaRep->currentRow() + 1).arg(ListaRep->count()));
  // A click starts the clicked file from its beginning, even while paused.
  startCurrent();
}

void Jukora::selectEntry(int row) {
  ListaRep->setCurrentRow(row);
  ListaRep_Click();
}

void Jukora::playTimer_Timer() {
  if (PlayerIsPlaying != tags::kPlaying || PositionDrag || !PlayerPos) return;
  const double duration = PlayerPos->Duration();
  const double position = PlayerPos->CurrentPosition();
  if (position >= duration) {
    Stop_Player();
    if (RepeatMode) {
      startCurrent();
    } else if (ListaRep->currentRow() < ListaRep->count() - 1) {
      selectEntry(ListaRep->currentRow() + 1);
    } else {
      Next_Album();
    }
    return;
  }
  if (tags::mStart().MiniMode) {
    ShowMiniPlayerTime(position, duration);
  } else {
    lblTiempoT->setText(Convert_Time(forms::toLong(position)));
  }
  ShowTime(forms::toInteger(position));
  if (hasLyrics3() && tags::mStart().LyricsWindowOpen) Sync_Lyrics();
}

QString Jukora::Convert_Time(std::int32_t LSec) { return tags::Convert_Time(LSec); }

void Jukora::ShowTime(std::int16_t iDur) {
  const double duration = PlayerPos ? PlayerPos->Duration() : 0;
  if (duration <= 0) return;
  setPositionKnobLeft(std::min(static_cast<int>(std::floor(kKnobTravel * iDur / duration)) + 1, kLastKnobColumn));
}

void Jukora::Five_Seg_Forward() {
  if (PlayerIsPlaying != tags::kPlaying || ListaRep->count() == 0 || !PlayerPos) return;
  (void)PlayerPos->CurrentPosition(std::min(PlayerPos->CurrentPosition() + kSkipSeconds, PlayerPos->Duration()));
}

void Jukora::Five_Seg_Backward() {
  if (PlayerIsPlaying != tags::kPlaying || ListaRep->count() == 0 || !PlayerPos) return;
  (void)PlayerPos->CurrentPosition(std::max(PlayerPos->CurrentPosition() - kSkipSeconds, 0.0));
}

void Jukora::SliderReproduccioN_Down(float x) {
  if (PlayerIsPlaying == tags::kStopped || PositionDrag) return;
  PressedAt = x;
  KnobStart = static_cast<float>(positionKnobLeft());
  PositionColumn = static_cast<std::int16_t>(positionKnobLeft());
  PositionDrag = true;
}

void Jukora::SliderReproduccioN_Move(float x) {
  if (!PositionDrag) return;
  // x is measured on the knob, which moves with the mouse.
  const int left = std::clamp(static_cast<int>(forms::roundHalfEven(x - PressedAt + KnobStart)), 1, kLastKnobColumn);
  KnobStart = static_cast<float>(left);
  PositionColumn = static_cast<std::int16_t>(left);
  setPositionKnobLeft(left);
}

void Jukora::SliderReproduccioN_Up(float /*x*/) {
  if (PlayerIsPlaying == tags::kStopped || !PlayerPos) {
    PositionDrag = false;
    return;
  }
  const double duration = PlayerPos->Duration();
  const double target = std::floor((PositionColumn - 1) / static_cast<double>(kKnobTravel) * duration * 1000) / 1000;
  (void)PlayerPos->CurrentPosition(std::max(target, 0.0));
  PositionDrag = false;
  if (PlayerIsPlaying == tags::kPaused) Pause_Play();
}

void Jukora::applyVolume(long volume) {
  if (BasicAudio) (void)BasicAudio->Volume(volume);
}

void Jukora::Ajust_Volume(std::int16_t Posicion) {
  const int top = std::clamp(static_cast<int>(Posicion), 0, kLastVolumeTop);
  setVolumeKnobTop(top);
  const auto percent = forms::toLong(top * 100.0 / kLastVolumeTop);
  if (VolumeDrag) picScroll->clearTitle();
  VolumeNActuaL = static_cast<std::int16_t>(-(percent * kVolumePerPercent));
  // A muted file stays silent; the new volume is heard when the mute ends.
  if (BasicAudio && !MuteMode) {
    (void)BasicAudio->Volume(VolumeNActuaL);
    VolumeNActuaL = static_cast<std::int16_t>(BasicAudio->Volume());
  }
}

void Jukora::VolumeSlider_Down(float y) {
  if (VolumeDrag) return;
  Timer_Texto->stop();
  if (MuteMode) Player_Mute();
  PressedAt = y;
  KnobStart = static_cast<float>(volumeKnobTop());
  VolumeDrag = true;
}

void Jukora::VolumeSlider_Move(float y) {
  if (!VolumeDrag) return;
  const int top = std::clamp(static_cast<int>(forms::roundHalfEven(y - PressedAt + KnobStart)), 0, kLastVolumeTop);
  KnobStart = static_cast<float>(top);
  Ajust_Volume(static_cast<std::int16_t>(top));
}

void Jukora::VolumeSlider_Up() { VolumeDrag = false; }

void Jukora::Intro() {
  IntroMode = !IntroMode;
  Images_Buttons(5, IntroMode);
  IntroTicks = 0;
  // The intro counts playing time only: switched on while stopped or paused it waits for Play or
  // the resume, which start it.
  if (IntroMode && PlayerIsPlaying == tags::kPlaying) {
    Timer_Intro->start();
  } else {
    Timer_Intro->stop();
  }
}

void Jukora::Timer_Intro_Timer() {
  if (++IntroTicks < kIntroSeconds) return;
  IntroTicks = 0;
  if (RepeatMode) {
    startCurrent();
  } else {
    Next_Track();
  }
}

void Jukora::Player_Repeat() {
  RepeatMode = !RepeatMode;
  Images_Buttons(7, RepeatMode);
}

void Jukora::Player_Mute() {
  MuteMode = !MuteMode;
  Images_Buttons(6, MuteMode);
  applyVolume(MuteMode ? media::kSilentVolume : VolumeNActuaL);
}

void Jukora::Next_Track() {
  if (ListaRep->count() == 0) return;
  const int next = ListaRep->currentRow() + 1;
  if (next < ListaRep->count()) {
    selectEntry(next);
  } else if (RepeatMode) {
    selectEntry(0);
  } else if (tags::mStart().AlbumCount > 1) {
    Next_Album();
  } else {
    Stop_Player();
  }
}

void Jukora::Previous_Track() {
  if (ListaRep->count() == 0) return;
  const int current = ListaRep->currentRow();
  if (current < 0) return;
  if (current == 0) {
    Previous_Album();
  } else {
    selectEntry(current - 1);
  }
}

}  // namespace player
