/*
 * Sets up a player window whose buttons can be recognised by colour and whose albums cost little
 * to make. One MP3 is encoded per test and copied under each wanted track name, and the sprite
 * strips are replaced before a test loads albums. A test can then read a pixel of a button and
 * tell from cellColour which cell it shows.
 */
#include "tests/player/album_fixture.h"

#include "tags/m_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>

namespace player_test {

// Cell (2, 1) is (80, 200, 60). Red stays within 255 up to column 10, so a wider strip needs a
// smaller step.
QColor cellColour(int column, int row) { return {40 + 20 * column, 100 + 100 * row, 60}; }

QImage colouredStrip(int columns, QSize cell) {
  QImage strip(cell.width() * columns, cell.height() * 2, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < columns; ++column) {
      painter.fillRect(QRect(QPoint(column * cell.width(), row * cell.height()), cell), cellColour(column, row));
    }
  }
  return strip;
}

AlbumTest::AlbumTest() {
  tone_ = sources_.filePath(QStringLiteral("tone.mp3"));
  makeMp3(tone_, 2);
  window_->picDiscos = colouredStrip(3, QSize(9, 9));
  window_->picMenu = colouredStrip(10, QSize(14, 13));
}

QString AlbumTest::makeAlbum(const QString& name, const QStringList& tracks) {
  const QString album = file(name);
  // mkpath also succeeds for a folder that exists and creates missing parents, so names such as
  // "." and "b side/Deeper" work.
  EXPECT_TRUE(QDir().mkpath(album));
  for (const QString& track : tracks) EXPECT_TRUE(QFile::copy(tone_, album + QLatin1Char('/') + track)) << track.toStdString();
  return album;
}

void AlbumTest::makePicture(const QString& path, int width) {
  QImage picture(width, 10, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QByteArray format = QFileInfo(path).suffix().toUpper().toLatin1();
  EXPECT_TRUE(picture.save(path, format.constData())) << path.toStdString();
}

int AlbumTest::shownAlbum() const { return tags::mStart().SelectedAlbum; }

int AlbumTest::entry() const { return window_->ListaRep->currentRow(); }

}  // namespace player_test
