// A user's session with the skinned player, with the art the program ships: a music folder of two
// albums with their covers, played through the skin's buttons, the volume knob dragged, cover and
// play list swapped, the next album chosen, the mini player and back. With SONDREL_SCREENSHOTS
// naming a folder, the normal and mini windows are saved there to be looked at.

#include "player/frm_mini.h"
#include "player/skin_picture.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>

namespace player_test {
namespace {

void makeCover(const QString& path, const QColor& colour) {
  QImage cover(120, 120, QImage::Format_RGB32);
  cover.fill(colour);
  QPainter(&cover).fillRect(30, 30, 60, 60, Qt::white);
  ASSERT_TRUE(cover.save(path)) << path.toStdString();
}

void keepScreenshot(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("SONDREL_SCREENSHOTS");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name)));
  }
}

// The face a skin button shows now differs from the one it was given at load.
bool lit(const player::SkinPicture* button, const QImage& normal) { return button->picture() != normal; }

class SkinnedSession : public PlayerTest {
 protected:
  void click(QWidget* surface) { QTest::mouseClick(surface, Qt::LeftButton, {}, {4, 4}); }
};

TEST_F(SkinnedSession, TwoAlbumsPlayedThroughTheSkinTheCoverViewAndTheMiniPlayer) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("1 Morning")));
  ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("2 Evening")));
  makeMp3(file(QStringLiteral("1 Morning/Sunrise.mp3")), 20);
  makeMp3(file(QStringLiteral("1 Morning/Breakfast.mp3")), 20);
  makeMp3(file(QStringLiteral("2 Evening/Sunset.mp3")), 20);
  makeCover(file(QStringLiteral("1 Morning/Front.jpg")), QColor(230, 120, 20));
  makeCover(file(QStringLiteral("2 Evening/caratula.bmp")), QColor(40, 40, 160));

  player::Jukora& window = *window_;
  window.Load_Albums(folder_.path());
  window.show();
  window.move(100, 100);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const tags::SharedPlayerState& shared = tags::mStart();
  ASSERT_EQ(shared.AlbumCount, 2);
  const QImage firstCover = window.ImagenCaratulA->pixmap().toImage();
  ASSERT_FALSE(firstCover.isNull());

  const QImage playFace = window.imgNormal[1]->picture();
  click(window.imgNormal[1]);  // play: the album's first track
  ASSERT_EQ(window.PlayerIsPlaying, tags::kPlaying);
  EXPECT_EQ(window.ListaRep->currentRow(), 0);
  EXPECT_TRUE(lit(window.imgNormal[1], playFace));
  ASSERT_TRUE(waitFor([&] { return position() >= 1; }));

  player::SkinPicture* knob = window.imgNormal[16];
  QTest::mousePress(knob, Qt::LeftButton, {}, {4, 4});
  QTest::mouseMove(knob, {4, 34});
  QTest::mouseRelease(knob, Qt::LeftButton, {}, {4, 34});
  EXPECT_EQ(window.volumeKnobTop(), 31);
  EXPECT_LT(window.VolumeNActuaL, 0);
  keepScreenshot(window, QStringLiteral("player-cover.png"));

  click(window.imgNormal[10]);  // the play list in place of the cover
  EXPECT_TRUE(window.ListaRep->isVisible());
  EXPECT_FALSE(window.ImagenCaratulA->isVisible());
  keepScreenshot(window, QStringLiteral("player-list.png"));
  click(window.imgNormal[10]);
  EXPECT_FALSE(window.ListaRep->isVisible());
  EXPECT_TRUE(window.ImagenCaratulA->isVisible());

  click(window.imgNormal[11]);  // the next album starts with its cover
  EXPECT_EQ(shared.SelectedAlbum, 2);
  EXPECT_EQ(window.ListaRep->count(), 1);
  EXPECT_NE(window.ImagenCaratulA->pixmap().toImage(), firstCover);
  EXPECT_EQ(window.PlayerIsPlaying, tags::kPlaying);

  click(window.imgNormal[13]);  // the mini player stands in for the window
  player::frmMini* mini = player::LoadedMiniPlayer();
  ASSERT_NE(mini, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mini));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(mini->pos(), window.pos());
  const QString shownTime = mini->lblTiempoT->text();
  ASSERT_TRUE(waitFor([&] { return mini->lblTiempoT->text() != shownTime; }));
  EXPECT_TRUE(mini->lblTiempoT->text().startsWith(QLatin1Char('-')));
  keepScreenshot(*mini, QStringLiteral("mini-player.png"));

  click(mini->picNormal[2]);  // pause from the strip, lit on both
  EXPECT_EQ(window.PlayerIsPlaying, tags::kPaused);
  click(mini->picNormal[1]);
  EXPECT_EQ(window.PlayerIsPlaying, tags::kPlaying);

  click(mini->picNormal[5]);  // back to the full window
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(mini->isVisible());
  EXPECT_FALSE(shared.MiniMode);
  EXPECT_EQ(window.PlayerIsPlaying, tags::kPlaying);
}

}  // namespace
}  // namespace player_test
