#include "tags/frm_lyrics.h"

#include "platform/forms/window_place.h"
#include "tags/lyric_tags.h"
#include "tags/m_start.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace tags {
namespace {

const QColor kNotReached(0, 0, 255);
const QColor kCurrent(255, 0, 0);
const QColor kPassed(128, 128, 255);
const QColor kBackground(192, 255, 192);
// The design's sizes, in pixels (15 twips each).
constexpr int kBodyWidth = 435;
constexpr int kBodyHeight = 289;
constexpr int kLineWidth = 431;
constexpr int kLineHeight = 24;
constexpr int kPageLines = 9;

QPointer<frmLyrics>& loaded() {
  static QPointer<frmLyrics> window;
  return window;
}

void setColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

// A tool window of its owner's: the window system keeps it above the owner while both are open
// (on X11 only tool windows and dialogs are marked as belonging to another), so a click in the
// owner, on Add say, does not bury it.
frmLyrics::frmLyrics(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString(32, u' ') + QStringLiteral("Welmoth  Tolvamp"));
  setFixedSize(kBodyWidth + 16, kBodyHeight + 56);
  lblTitle = new QLabel(this);
  lblAlbum = new QLabel(this);
  lblArtist = new QLabel(this);
  lblTitle->setGeometry(8, 2, kBodyWidth, 16);
  lblAlbum->setGeometry(8, 18, kBodyWidth / 2, 16);
  lblArtist->setGeometry(8 + kBodyWidth / 2, 18, kBodyWidth / 2, 16);
  Lblyr = new QLabel(this);
  Lblyr->setGeometry(8, 36, kBodyWidth, 16);
  setColour(Lblyr, kCurrent);
  picBody = new QWidget(this);
  picBody->setGeometry(8, 54, kBodyWidth, kBodyHeight);
  picBody->setAutoFillBackground(true);
  QPalette body = picBody->palette();
  body.setColor(QPalette::Window, kBackground);
  picBody->setPalette(body);
  picLyrics = new QWidget(picBody);
  picLyrics->setGeometry(0, 0, kLineWidth, 0);
  lblNoLyrics = new QLabel(QStringLiteral("[ no lyrics found ]"), picBody);
  lblNoLyrics->hide();
  setColour(lblNoLyrics, kNotReached);
  mStart().LyricsWindowOpen = true;
}

frmLyrics::~frmLyrics() { mStart().LyricsWindowOpen = false; }

void frmLyrics::Form_Load(const QString& title, const QString& album, const QString& artist, bool lyricsFound) {
  Lblyr->setText(lyricsFound ? QString() : QStringLiteral("No lyrics found!"));
  lblAlbum->setText(album);
  lblArtist->setText(artist);
  lblTitle->setText(title);
  Order_lblLyrics();
}

QLabel* frmLyrics::lineLabel(std::size_t index) {
  while (lblLyrics.size() <= index) {
    auto* label = new QLabel(picLyrics);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    label->setFont(font);
    label->resize(kLineWidth, kLineHeight);
    lblLyrics.push_back(label);
  }
  return lblLyrics[index];
}

void frmLyrics::setLineBold(int index, bool bold) {
  if (index < 0 || index >= static_cast<int>(lblLyrics.size())) return;
  QLabel* label = lblLyrics[static_cast<std::size_t>(index)];
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
}

void frmLyrics::setLineLook(int index, const QColor& colour, bool bold) {
  if (index < 0 || index >= static_cast<int>(lblLyrics.size())) return;
  setColour(lblLyrics[static_cast<std::size_t>(index)], colour);
  setLineBold(index, bold);
}

void frmLyrics::Order_lblLyrics() {
  if (LyricsRef.isEmpty()) return;
  PageStep = 0;
  FocusLine = 0;
  LineCount = static_cast<std::int16_t>(std::min<qsizetype>(LyricsRef.size(), INT16_MAX));
  picLyrics->move(0, 0);
  int top = 0;
  for (int i = 0; i < LineCount; ++i) {
    QLabel* label = lineLabel(static_cast<std::size_t>(i));
    label->move(0, top);
    label->setText(LyricsRef[i].mid(kRowKeyLength));
    setLineLook(i, kNotReached, false);
    label->show();
    top += label->height();
  }
  // Lines of an earlier, longer list would otherwise still show behind this one.
  for (std::size_t i = static_cast<std::size_t>(LineCount); i < lblLyrics.size(); ++i) lblLyrics[i]->hide();
  picLyrics->resize(kLineWidth, top);
  setLineLook(0, kCurrent, true);
}

void frmLyrics::Move_Next_Focus_Lyrics() {
  ++FocusLine;
  if (FocusLine > LineCount) {
    FocusLine = LineCount;
    return;
  }
  if (++PageStep > kPageLines) {
    PageStep = 0;
    picLyrics->move(0, -(FocusLine * kLineHeight));
  }
  setLineLook(FocusLine - 1, kPassed, false);
  setLineLook(FocusLine, kCurrent, true);
}

void frmLyrics::Move_Previous_Focus_Lyrics() {
  --FocusLine;
  if (FocusLine < 0) {
    FocusLine = 0;
    PageStep = 0;
    return;
  }
  if (--PageStep < 0) PageStep = kPageLines;
  setLineBold(FocusLine + 1, false);
  setLineBold(FocusLine, true);
}

void frmLyrics::Reset_Values() {
  PageStep = 0;
  if (FocusLine > 0) setLineBold(FocusLine, false);
  FocusLine = 0;
  LineCount = static_cast<std::int16_t>(std::min<qsizetype>(LyricsRef.size(), INT16_MAX));
  picLyrics->move(0, 0);
  setLineBold(0, true);
}

frmLyrics& LyricsView(QWidget* owner) {
  if (loaded().isNull()) {
    loaded() = new frmLyrics(owner);
    forms::placeCentred(*loaded(), owner);
  }
  return *loaded();
}

bool LyricsViewLoaded() { return !loaded().isNull(); }

void UnloadLyricsView() { delete loaded().data(); }

}  // namespace tags
