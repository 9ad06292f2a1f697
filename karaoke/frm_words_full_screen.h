#pragma once
// The karaoke words window: four lines of large text (the pair being sung and the next pair),
// the sung part of the current line in the highlight colour, in fixed sizes, two shaped windows
// with a hole, or over the whole screen; moved by dragging, with an on-top choice. It draws from
// KaraokeWords(); whatever fills that state calls TypeItX5 or changes the size to redraw.

#include "karaoke/karaoke_words_state.h"
#include "platform/forms/gdi_font.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace karaoke {

class WordsCanvas;

class frmWordsFullScreen : public QWidget {
  Q_OBJECT

 public:
  // Builds the controls with their design settings, then loads: the window ends hidden, in
  // size mode 2 at its fixed place, on top.
  frmWordsFullScreen();
  ~frmWordsFullScreen() override;

  // ---- Drawing (frm_words_full_screen_drawing.cpp) ----
  // Draws the four lines for CurrentLineIndex with the current line sung up to and including the
  // first occurrence of word from character position wordStart (1-based; 0 counts as 1, -1
  // draws nothing). Failures end the drawing silently.
  void TypeItX5(const std::string& word, std::int32_t wordStart, frmWordsFullScreen& surface);
  const QImage& backBuffer() const;

  // ---- Sizes, full screen and the hole (frm_words_full_screen_modes.cpp) ----
  void cmd560_160_Click();
  void cmd320_240_Click();
  void cmd480_360_Click();
  void cmd640_480_Click();
  void cmd800_600_Click();
  void cmdFin640x480_Click();
  void cmdFun800x600_Click();
  // Covers the screen; nothing in the window enters it by itself.
  void GoFullScreen();
  // Cuts the shape ("Elliptic", "RectAngle", "RoundRect", "Circle") out of the window; the
  // coordinates c1 to c6 are x1, y1, x2, y2 and the corner ellipse's width and height. An
  // unknown shape is reported and changes nothing.
  bool MakeWindowHole(const QString& shape, const std::array<std::int32_t, 6>& coordinates);

  // ---- Load, keys, menus, dragging (frm_words_full_screen.cpp, _drag.cpp) ----
  void Form_Load();
  void Form_Unload();
  void Form_Resize();
  void Form_KeyDown(int key);  // a Qt::Key
  void Form_DblClick();
  void Form_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
  void cmdMoveForm_MouseDown(const QPoint& globalPos);
  void tmrMouseDown_Timer();
  void lblPlayPosition_Change();
  // The play position's caption, for a source that follows the song.
  void setPlayPosition(const QString& caption);
  void mnuCloseKaraokeWindow_Click();
  void mnuOnTopAlways_Click();
  void mnuOnTopNever_Click();
  void mnuKaraokeWindowsize_default_Click();
  void mnuKaraokeWindowsize_320_240_Click();
  void mnuKaraokeWindowsize_480_360_Click();
  void mnuKaraokeWindowsize_640_480_Click();
  void mnuKaraokeWindowsize_800_600_Click();
  void mnu_Fun_KaraokeWindowsize_649_480_Click();
  void mnu_Fun_KaraokeWindowsize_800_600_Click();

  // True while the window is kept above other windows.
  bool onTop() const;

  // ---- Drawing state ----
  std::int16_t FirstLineLeft = 0;
  std::int16_t OtherLinesLeft = 0;
  std::int16_t ClientWidthPx = 0;
  std::int16_t ClientHeightPx = 0;
  QRect DrawRect;
  forms::LogFont WordsFont;

  // ---- Controls ----
  QPushButton* cmd560_160 = nullptr;
  QPushButton* cmd320_240 = nullptr;
  QPushButton* cmd480_360 = nullptr;
  QPushButton* cmd640_480 = nullptr;
  QPushButton* cmd800_600 = nullptr;
  QPushButton* cmdHideControls = nullptr;
  QPushButton* cmdFin640x480 = nullptr;
  QPushButton* cmdFun800x600 = nullptr;
  QPushButton* cmdMoveForm = nullptr;
  QTimer* tmrMouseDown = nullptr;
  QFrame* fraFullScreenTimers = nullptr;
  QPushButton* cmdPlayPositionScreen = nullptr;
  QPushButton* cmdBeatsPerMinDXScreen = nullptr;
  QPushButton* cmdPlayTotalScreen = nullptr;
  QLabel* lblTopText = nullptr;
  QLabel* lblLeftText = nullptr;
  QLabel* lblWidthText = nullptr;
  QLabel* lblHeightText = nullptr;
  QLabel* lblTop = nullptr;
  QLabel* lblLeft = nullptr;
  QLabel* lblWidth = nullptr;
  QLabel* lblHeight = nullptr;
  QLabel* lblPlayPosition = nullptr;

  // ---- Menu ----
  QMenuBar* menuBar = nullptr;
  QMenu* mnuKaraokeWindowsize = nullptr;
  QAction* mnuCloseKaraokeWindow = nullptr;
  QMenu* mnuOnTop = nullptr;
  QAction* mnuOnTopAlways = nullptr;
  QAction* mnuOnTopNever = nullptr;
  QMenu* mnuDefinedWindowSize = nullptr;
  QAction* mnuKaraokeWindowsize_default = nullptr;
  QAction* mnuKaraokeWindowsize_320_240 = nullptr;
  QAction* mnuKaraokeWindowsize_480_360 = nullptr;
  QAction* mnuKaraokeWindowsize_640_480 = nullptr;
  QAction* mnuKaraokeWindowsize_800_600 = nullptr;
  QAction* mnuKaraokeWindowsize_960_720 = nullptr;
  QMenu* mnuFunDisplay = nullptr;
  QAction* mnu_Fun_KaraokeWindowsize_649_480 = nullptr;
  QAction* mnu_Fun_KaraokeWindowsize_800_600 = nullptr;
  QAction* mnuSetupKaraokeWindow = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Drag {
    QPoint pressGlobal;
    QPoint windowStart;
    bool withLabels = false;
  };

  // Layout (frm_words_full_screen_layout.cpp).
  void buildControls();
  void buildFullScreenTimers();
  void buildPositionLabels();
  void buildMenu();
  void connectHandlers();

  // Drawing.
  void RedrawWords();
  void SetDefaultColors();
  void drawLine(int slot, const QString& text, const QString& sungPart, bool wholeLineSung, int top);
  // The font of the line in WordsFont narrowed until the text fits the client width.
  QFont narrowedFont(const QString& text);
  void clearWindow();
  void refreshWindow();

  // Geometry.
  void changeSize(std::int32_t mode);
  // Places the menu bar and the client area in the window's outer size and refreshes DrawRect
  // and the client size.
  void placeClientArea();
  void SetOnTop(bool flag);
  void ShowPositionLabels();
  void HidePositionLabels();
  void setPositionLabelsVisible(bool visible);
  void showSizeButtons(bool shown);
  void unload();

  // Dragging.
  void beginDrag(const QPoint& globalPos, bool withLabels);
  void dragTo(const QPoint& globalPos);
  void endDrag();
  void writePositionLabels();

  WordsCanvas* canvas_ = nullptr;
  QColor backColor_;
  std::optional<Drag> drag_;
  bool unloaded_ = false;
};

// The program's karaoke words window, created and loaded (hidden) on first use.
frmWordsFullScreen& WordsFullScreenWindow();
bool WordsFullScreenWindowExists();
// Unloads the window now (tests, program end); the next use loads a fresh one.
void UnloadWordsFullScreenWindow();

}  // namespace karaoke
