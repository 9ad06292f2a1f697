// The window: its controls laid out at the skin's places, its timers, its play list, its single
// instance and its unload.

#include "player/jukora.h"

#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "player/title_strip.h"
#include "tags/m_start.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace player {
namespace {

constexpr int kPlayTimerMs = 100;
constexpr int kIntroTimerMs = 1000;
constexpr int kTitleTimerMs = 80;

// The QPointer turns null by itself when the window is destroyed, so JukoraWindow can create a new
// one afterwards, where a plain static pointer would dangle. It does not own the window;
// closeEvent schedules the deletion.
QPointer<Jukora>& instance() {
  static QPointer<Jukora> window;
  return window;
}

QLabel* skinLabel(QWidget* parent, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(6.75);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white"));
  return label;
}

QWidget* skinBox(QWidget* parent, const QRect& place, const QColor& colour) {
  auto* box = new QWidget(parent);
  box->setGeometry(place);
  // A plain child widget paints no background of its own, so without this the palette colour set
  // below would not show.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, colour);
  box->setPalette(palette);
  return box;
}

}  // namespace

// PicMusic comes first because the other controls are created inside it and placed in its
// coordinates. Form_Load comes last, so the window is registered only once its controls and timers
// exist. The timers get an interval and a handler here but are not started.
Jukora::Jukora(QWidget* programWindow) : ProgramWindow(programWindow) {
  setWindowTitle(QStringLiteral("Jukora 1.0"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(421, 191);
  setFocusPolicy(Qt::StrongFocus);
  PicMusic = skinBox(this, QRect(0, 0, 421, 191), Qt::black);
  lblTrackRuta = skinLabel(PicMusic, QStringLiteral("Buscando..."), QRect(7, 17, 158, 13));
  lblBitrate = skinLabel(PicMusic, QStringLiteral("000 kbps"), QRect(7, 108, 57, 12));
  lblFreq = skinLabel(PicMusic, QStringLiteral("00.0 Hz"), QRect(109, 108, 57, 10));
  lblTiempoT = skinLabel(PicMusic, QStringLiteral("00:00"), QRect(9, 137, 28, 12));
  lblDuracion = skinLabel(PicMusic, QStringLiteral("00:00"), QRect(136, 136, 28, 12));
  lblTrackRep = skinLabel(PicMusic, QString(), QRect(46, 138, 82, 12));
  picScroll = new TitleStrip(PicMusic);
  picScroll->setGeometry(10, 124, 152, 12);
  createSkinButtons();
  picBotones = skinArt(SkinArt::Botones);
  picMenu = skinArt(SkinArt::Menu);
  picDiscos = skinArt(SkinArt::Discos);
  ListaRep = new QListWidget(PicMusic);
  ListaRep->setGeometry(184, 20, 191, 167);
  // The list must not take the keyboard focus on a click, or the window's own key handlers would
  // no longer get the keys.
  ListaRep->setFocusPolicy(Qt::NoFocus);
  connect(ListaRep, &QListWidget::itemClicked, this, [this] { ListaRep_Click(); });
  createCoverView();

  playTimer = new QTimer(this);
  playTimer->setInterval(kPlayTimerMs);
  connect(playTimer, &QTimer::timeout, this, [this] { playTimer_Timer(); });
  Timer_Intro = new QTimer(this);
  Timer_Intro->setInterval(kIntroTimerMs);
  connect(Timer_Intro, &QTimer::timeout, this, [this] { Timer_Intro_Timer(); });
  Timer_Texto = new QTimer(this);
  Timer_Texto->setInterval(kTitleTimerMs);
  connect(Timer_Texto, &QTimer::timeout, this, [this] { Timer_Texto_Timer(); });
  Form_Load();
}

// After a close this unloads a second time, so the steps of Form_Unload must bear repeating. The
// child controls and timers still exist here, as the base class deletes them later.
Jukora::~Jukora() { Form_Unload(); }

// The index in imgNormal is a button's identity for the rest of the class, so the blocks must keep
// their offsets: in the last loop i = 2 gives button 11, at left 289.
void Jukora::createSkinButtons() {
  const QColor unpainted(Qt::yellow);
  constexpr std::array kTransportLefts{30, 53, 76, 99, 122};
  for (int i = 0; i < 5; ++i) imgNormal[i] = new SkinPicture(PicMusic, QRect(kTransportLefts[i], 164, 23, 18), unpainted);
  constexpr std::array kModeLefts{33, 62, 91, 119};
  for (int i = 0; i < 4; ++i) imgNormal[5 + i] = new SkinPicture(PicMusic, QRect(kModeLefts[i], 90, 14, 13), unpainted);
  constexpr std::array kTopLefts{244, 266, 289, 327, 352, 376};
  for (int i = 0; i < 6; ++i) imgNormal[9 + i] = new SkinPicture(PicMusic, QRect(kTopLefts[i], 2, 14, 13), unpainted);
  // The position thumb slides along the row above the transport buttons.
  imgNormal[15] = new SkinPicture(PicMusic, QRect(0, 150, 9, 9), Qt::red);
  picSliderVol = new SkinPicture(PicMusic, QRect(169, 48, 9, 98), Qt::cyan);
  // Its place is relative to the volume track, not the panel, so volumeKnobTop starts at 1.
  imgNormal[16] = new SkinPicture(picSliderVol, QRect(0, 1, 9, 9), Qt::red);
}

void Jukora::Form_Load() {
  LyricsIndex = 1;
  PlayerIsPlaying = tags::kStopped;
  tags::registerMp3PlayerWindow(this);
}

// The player is stopped first, while the media interfaces are still held. With no albums there is
// nothing to stop, since setAlbums already stopped the player when it emptied the list.
void Jukora::Form_Unload() {
  if (tags::mStart().AlbumCount != 0) Stop_Player();
  playTimer->stop();
  Timer_Intro->stop();
  MediaControl.reset();
  // MediaPosition hands out shared copies, so this drops only the window's own share.
  PlayerPos.reset();
  BasicAudio.reset();
  tags::unregisterMp3PlayerWindow(this);
}

void Jukora::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Form_Unload();
  // The converter ends the program through its own close, which finishes what it writes and
  // frees the device.
  if (ProgramWindow) ProgramWindow->close();
  // The handler is still running on this object, so deletion waits for the event loop.
  deleteLater();
}

int Jukora::positionKnobLeft() const { return imgNormal[15]->x(); }

void Jukora::setPositionKnobLeft(int left) { imgNormal[15]->move(left, imgNormal[15]->y()); }

int Jukora::volumeKnobTop() const { return imgNormal[16]->y(); }

// No range check happens here: the 9 pixel knob lies wholly on the 98 pixel track for tops from 0
// to 89.
void Jukora::setVolumeKnobTop(int top) { imgNormal[16]->move(0, top); }

Jukora& JukoraWindow(QWidget* programWindow) {
  if (instance().isNull()) instance() = new Jukora(programWindow);
  return *instance();
}

Jukora* LoadedJukora() { return instance().data(); }

}  // namespace player
