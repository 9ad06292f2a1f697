#pragma once
// The player window on a music folder of album folders made of copies of one generated MP3, and
// sprite strips whose every cell has a colour of its own.

#include "tests/player/player_fixture.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

namespace player_test {

// A strip of columns x 2 cells of the given size; cell (column, row) is all cellColour(column, row).
QImage colouredStrip(int columns, QSize cell);
QColor cellColour(int column, int row);

class AlbumTest : public PlayerTest {
 protected:
  AlbumTest();

  // The folder name under the music folder holding copies of the tone under the given names;
  // returns the folder's path.
  QString makeAlbum(const QString& name, const QStringList& tracks);
  // A picture of the given width that the cover area can be told apart by, saved in the format
  // its suffix names.
  static void makePicture(const QString& path, int width);
  // Where the window's play list and cover now are: the album number shown and its entry.
  int shownAlbum() const;
  int entry() const;

 private:
  QTemporaryDir sources_;
  QString tone_;
};

}  // namespace player_test
