// The window's sizes: the fixed size modes, the two shaped modes with their hole, full screen,
// and the on-top choice every size change ends with.

#include "karaoke/frm_words_full_screen.h"
#include "karaoke/words_canvas.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/rounding.h"
#include "platform/forms/windows_color.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace karaoke {
namespace {

using HoleCoordinates = std::array<std::int32_t, 6>;

struct SizeModeSpec {
  std::int32_t mode;
  QSize size;  // outer width and height
  std::optional<HoleCoordinates> hole;
};

constexpr std::array<SizeModeSpec, 7> kSizeModes{{
    {0, {558, 168}, std::nullopt},
    {1, {320, 240}, std::nullopt},
    {2, {480, 360}, std::nullopt},
    {3, {640, 480}, std::nullopt},
    {4, {800, 600}, std::nullopt},
    {8, {640, 480}, HoleCoordinates{160, 120, 480, 360, 30, 30}},
    {9, {800, 600}, HoleCoordinates{160, 170, 640, 530, 30, 30}},
}};

// Mode 2 always opens at 6870 by 2500 twips, 15 twips a pixel.
constexpr double kTwipsPerPixel = 15.0;
const QPoint kModeTwoPlace(forms::toLong(6870 / kTwipsPerPixel), forms::toLong(2500 / kTwipsPerPixel));

QRect regionRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));  // right and bottom edges lie outside
}

QRegion roundedRegion(const QRect& rect, std::int32_t cornerWidth, std::int32_t cornerHeight) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect.topLeft(), QSizeF(rect.width(), rect.height())), cornerWidth / 2.0,
                      cornerHeight / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

void frmWordsFullScreen::cmd560_160_Click() { changeSize(0); }
void frmWordsFullScreen::cmd320_240_Click() { changeSize(1); }
void frmWordsFullScreen::cmd480_360_Click() { changeSize(2); }
void frmWordsFullScreen::cmd640_480_Click() { changeSize(3); }
void frmWordsFullScreen::cmd800_600_Click() { changeSize(4); }
void frmWordsFullScreen::cmdFin640x480_Click() { changeSize(8); }
void frmWordsFullScreen::cmdFun800x600_Click() { changeSize(9); }

void frmWordsFullScreen::changeSize(std::int32_t mode) {
  const auto spec = std::find_if(kSizeModes.begin(), kSizeModes.end(),
                                 [mode](const SizeModeSpec& candidate) { return candidate.mode == mode; });
  KaraokeWordsState& state = KaraokeWords();
  SetOnTop(false);
  resize(spec->size);
  move(mode == 2 ? kModeTwoPlace : QPoint(state.SavedLeft, state.SavedTop));
  state.FullScreen = 0;
  state.SizeMode = mode;
  placeClientArea();
  clearWindow();
  RedrawWords();
  refreshWindow();
  // A hole belongs to its mode: the next mode without one shows the whole window again.
  if (spec->hole) {
    MakeWindowHole(QStringLiteral("RoundRect"), *spec->hole);
  } else {
    clearMask();
  }
  SetOnTop(true);
}

void frmWordsFullScreen::GoFullScreen() {
  KaraokeWordsState& state = KaraokeWords();
  state.FullScreen = -1;
  SetOnTop(false);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    state.FullScreen = 0;
    return;
  }
  setGeometry(QRect(QPoint(0, 0), screen->geometry().size()));
  clearMask();
  GetScreenPixels();
  state.FullScreen = -1;
  for (QPushButton* button : {cmdMoveForm, cmd320_240, cmd480_360, cmd560_160, cmd640_480, cmdHideControls}) {
    button->hide();
  }
  placeClientArea();
  fraFullScreenTimers->move(forms::toLong((ClientWidthPx - fraFullScreenTimers->width()) / 2.0),
                            ClientHeightPx - fraFullScreenTimers->height());
  fraFullScreenTimers->show();
  cmdPlayPositionScreen->setText(lblPlayPosition->text());
  clearWindow();
  RedrawWords();
  refreshWindow();
  SetOnTop(true);
}

bool frmWordsFullScreen::MakeWindowHole(const QString& shape, const HoleCoordinates& c) {
  const QRect bounds = regionRect(c[0], c[1], c[2], c[3]);
  QRegion hole;
  if (shape == QLatin1String("Elliptic")) {
    hole = QRegion(bounds, QRegion::Ellipse);
  } else if (shape == QLatin1String("RectAngle")) {
    hole = QRegion(bounds);
  } else if (shape == QLatin1String("RoundRect")) {
    hole = roundedRegion(bounds, c[4], c[5]);
  } else if (shape == QLatin1String("Circle")) {
    hole = roundedRegion(bounds, c[2], c[3]);
  } else {
    forms::MsgBox(QStringLiteral("Unknown Shape!!"), forms::vbOKOnly);
    return false;
  }
  setMask(QRegion(rect()) - hole);
  update();
  return true;
}

void frmWordsFullScreen::placeClientArea() {
  const int barHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, width(), barHeight);
  canvas_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
  canvas_->fitBuffer(backColor_);
  DrawRect = canvas_->rect();
  ClientWidthPx = static_cast<std::int16_t>(canvas_->width());
  ClientHeightPx = static_cast<std::int16_t>(canvas_->height());
}

void frmWordsFullScreen::SetOnTop(bool flag) {
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, flag);
  if (flags == windowFlags()) return;
  // Changing a shown window's flags through the widget would hide it; its platform window takes
  // the new stacking in place.
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
}

bool frmWordsFullScreen::onTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace karaoke
