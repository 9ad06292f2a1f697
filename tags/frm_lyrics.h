#pragma once
// frmLyrics: the lyrics view. One line per time row, the current line red and bold, the lines
// passed light blue, the column scrolling a page at a time. The tag editor and the MP3 player
// window fill its rows and move its highlight.

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace tags {

class frmLyrics : public QWidget {
  Q_OBJECT

 public:
  // Owned by the window that shows it.
  explicit frmLyrics(QWidget* owner);
  ~frmLyrics() override;

  // Shows the song's title, album and artist, and "No lyrics found!" unless lyricsFound.
  void Form_Load(const QString& title, const QString& album, const QString& artist, bool lyricsFound);

  void Reset_Values();
  void Move_Previous_Focus_Lyrics();
  void Move_Next_Focus_Lyrics();
  void Order_lblLyrics();

  // The time rows, kept in ascending order of their text.
  QStringList LyricsRef;

  std::int16_t LineCount = 0;
  std::int16_t FocusLine = 0;
  std::int16_t PageStep = 0;

  QWidget* picBody = nullptr;
  QWidget* picLyrics = nullptr;
  std::vector<QLabel*> lblLyrics;
  QLabel* lblNoLyrics = nullptr;
  QLabel* Lblyr = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblAlbum = nullptr;
  QLabel* lblArtist = nullptr;

 private:
  QLabel* lineLabel(std::size_t index);
  void setLineLook(int index, const QColor& colour, bool bold);
  void setLineBold(int index, bool bold);
};

// The one lyrics view: created (owned by owner) on first use.
frmLyrics& LyricsView(QWidget* owner);
bool LyricsViewLoaded();
// Unloads it, with its rows; nothing when it is not loaded.
void UnloadLyricsView();

}  // namespace tags
