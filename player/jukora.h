#pragma once
// Jukora: the skinned MP3 player window. It plays albums (folders of audio files, each with its
// button and cover) through a filter graph: play, pause, stop, five-second skips, a position
// thumb, a volume knob and mute, repeat and intro modes, track and album steps, shuffled and random
// orders, keys; it shows the bit rate, frequency and title of the file it starts and keeps the tag
// editor's lyrics view on the line of the elapsed time. Its skin draws every control from sprite
// strips and answers the mouse itself; the mini player can stand in for it.
// Window thread only.

#include "platform/media/filter_graph.h"
#include "player/shuffle_order.h"
#include "player/sprite_cell.h"
#include "tags/mp3_player_window.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QTimer;

namespace player {

class SkinPicture;
class TitleStrip;

class Jukora final : public QWidget, public tags::Mp3PlayerWindow {
  Q_OBJECT

 public:
  // programWindow: the converter's main window, asked to close when this window unloads.
  explicit Jukora(QWidget* programWindow = nullptr);
  ~Jukora() override;
  Jukora(const Jukora&) = delete;
  Jukora& operator=(const Jukora&) = delete;

  // What the tag editor uses.
  QString PlayerState() const override { return PlayerIsPlaying; }
  std::shared_ptr<media::IMediaPosition> MediaPosition() const override { return PlayerPos; }
  std::int16_t PlayerVolume() const override { return VolumeNActuaL; }
  void Play() override;
  void Pause_Play() override;
  void Stop_Player() override;
  void Load_File_Tags() override;
  void ShowMiniPlayerTime(double position, double duration) override;

  // Fills the play list with the folder's MP3, WAV and WMA files and counts it as the one album.
  void Fill_Play_List(const QString& folder);

  // Albums: each folder of audio files is one, with its button and cover (jukora_albums.cpp).
  // Replaces the albums with those of a music folder (the folder itself and its direct subfolders
  // that hold audio files) and shows the first.
  void Load_Albums(const QString& folder);
  void Select_Album(std::int16_t index);
  void Play_Album(std::int16_t index);
  void Search_Caratula(const QString& strPath);
  void Front_Click();
  // "Album": the shown album in shuffled order; anything else: random tracks of all albums.
  void Randomize_Order(const QString& MoDo);

  // Paints a mode, album or window button (5 to 14) released, or pressed when Active.
  void Images_Buttons(std::int16_t Button, bool Active);
  // The play, pause and stop buttons follow PlayerIsPlaying: the one of its state lit.
  void Refresh_Buttons();
  void Start_Play();
  static QString Convert_Time(std::int32_t LSec);
  void ShowTime(std::int16_t iDur);
  void Five_Seg_Forward();
  void Five_Seg_Backward();
  void Next_Album();
  void Previous_Album();
  void Next_Track();
  void Previous_Track();
  // Random order is not chosen here: the button only shows its face.
  void Randomize_Click();
  void Intro();
  // Hides the player's windows: the tag editor and its lyrics view when open, and this one (the
  // mini player in mini mode).
  void Minimize_Me();
  void Player_Repeat();
  void Player_Mute();
  void Ajust_Volume(std::int16_t Posicion);
  // x: on the knob, in pixels, as the skin passes it.
  void SliderReproduccioN_Down(float x);
  void SliderReproduccioN_Move(float x);
  void SliderReproduccioN_Up(float x);
  // y: on the volume knob, in pixels. The skin's release ends the drag (VolumeSlider_Up).
  void VolumeSlider_Down(float y);
  void VolumeSlider_Move(float y);
  void VolumeSlider_Up();
  void Scroll_Text(const QString& ScrollText, TitleStrip* strip);
  // Holds a title that scrolls through strip still, or sets it going again; a title that fits
  // stays as it is.
  void holdOrResumeTitle(const TitleStrip& strip);
  void Show_Lyrics(const QString& strLyrics);

  void Form_KeyUp(int KeyCode, int Shift);
  void Form_KeyPress(int KeyAscii);

  // Mini mode: the mini player stands in for this window at its place on the screen, and back.
  void Show_Mini_Player();
  void Show_Full_Player();

  // Public variables.
  QString PlayerIsPlaying;
  bool bolToyBuscando = false;
  bool bolShowFront = false;
  std::shared_ptr<media::IMediaPosition> PlayerPos;
  std::int16_t VolumeNActuaL = 0;
  QString strArtist;
  QString strAlbum;
  std::int16_t LyricsIndex = 1;

  // Controls.
  QWidget* PicMusic = nullptr;
  QListWidget* ListaRep = nullptr;
  QString ListaRepPath;  // the play list's folder
  QLabel* lblTrackRep = nullptr;
  QLabel* lblTiempoT = nullptr;
  QLabel* lblDuracion = nullptr;
  QLabel* lblBitrate = nullptr;
  QLabel* lblFreq = nullptr;
  QLabel* lblTrackRuta = nullptr;
  // The skin's buttons: 0-4 transport, 5-8 modes, 9-14 album, list/cover and window buttons,
  // 15 the position thumb, 16 the volume knob (a child of picSliderVol).
  static constexpr int kButtonCount = 17;
  std::array<SkinPicture*, kButtonCount> imgNormal{};
  SkinPicture* picSliderVol = nullptr;
  // The position track under the time row: the thumb (button 15) runs along its 139 pixels.
  QWidget* picSliderPos = nullptr;
  // The hidden sprite strips the faces are copied from.
  QImage picBotones;  // transport buttons, 5 x 2
  QImage picMenu;     // mode, album and window buttons, 10 x 2
  QImage picDiscos;   // position thumb, volume knob, album button, 3 x 2
  TitleStrip* picScroll = nullptr;
  // Album k's button is element k, its tooltip the album's folder; element 0 is never used.
  std::vector<SkinPicture*> picAlbum{nullptr};
  QLabel* ImagenCaratulA = nullptr;  // the cover, in the play list's place
  QTimer* playTimer = nullptr;
  QTimer* Timer_Intro = nullptr;
  QTimer* Timer_Texto = nullptr;
  // Lyric rows: tag, four spaces, the words; in time order.
  QStringList LyricsRef;

  bool introMode() const { return IntroMode; }
  bool repeatMode() const { return RepeatMode; }
  bool muteMode() const { return MuteMode; }
  int positionKnobLeft() const;
  int volumeKnobTop() const;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void createSkinButtons();
  void createCoverView();
  void setAlbums(const QStringList& folders);
  void startAlbum(std::int16_t index);
  void shuffleAlbum();
  void playRandomTrack();
  void connectSkinButtons();
  // Mouse on the skin's buttons; Button: 1 left, 2 right, 4 middle; X and Y on the button.
  void imgNormal_MouseDown(int Index, int Button, float X, float Y);
  void imgNormal_MouseUp(int Index, int Button, float X);
  void imgNormal_MouseMove(int Index, float X, float Y);
  // The release steps of a held button; the command runs only on a real release.
  void releaseButton(int Index, float X, bool runCommand);
  // A press whose release will not come (the window hid or lost the focus, the button hid)
  // ends as its release would, without the button's command.
  void endHeldPress();
  void paintFace(int Index, SpriteRow row);
  void picScroll_Click();
  void lblTrackRuta_DblClick();
  void Form_Unload();
  void ListaRep_Click();
  void playTimer_Timer();
  void Timer_Intro_Timer();
  void Timer_Texto_Timer();
  void Update_Lyrics_Header();
  void Sync_Lyrics();
  // Starts the current file from its beginning: Play without the resume of a paused file.
  void startCurrent();
  void selectEntry(int row);
  void applyVolume(long volume);
  void setPositionKnobLeft(int left);
  void setVolumeKnobTop(int top);
  bool hasLyrics3() const;

  std::shared_ptr<media::IMediaControl> MediaControl;
  std::shared_ptr<media::IBasicAudio> BasicAudio;
  QPointer<QWidget> ProgramWindow;

  bool IntroMode = false;
  std::int16_t IntroTicks = 0;
  bool RepeatMode = false;
  bool MuteMode = false;
  bool PositionDrag = false;
  bool VolumeDrag = false;
  float PressedAt = 0;
  float KnobStart = 0;
  std::int16_t PositionColumn = 0;
  RandomPlay RandomOrder;
  // The skin button that took the left press and waits for its release; -1 none.
  int HeldButton = -1;
};

// The one player window, created on first use and registered with the tag editor; programWindow
// counts only at creation.
Jukora& JukoraWindow(QWidget* programWindow = nullptr);
Jukora* LoadedJukora();

}  // namespace player
