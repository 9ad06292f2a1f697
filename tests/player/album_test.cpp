// Albums as the user browses them: a music folder's albums with their buttons, the < and > keys
// stepping through them, the cover each one shows and the L key between cover and play list.

#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "tags/m_start.h"
#include "tests/player/album_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace player_test {
namespace {

using tags::kPlaying;
using tags::kStopped;

// Pixel (4, 4) is the middle of a 9 x 9 album button and still lies inside the larger 14 x 13 menu
// cells.
QColor centreOf(const player::SkinPicture* button) { return button->picture().pixelColor(4, 4); }

// Test pictures differ in width, so the width tells which one is shown. No cover gives 0.
int coverWidth(const player::Jukora& window) { return window.ImagenCaratulA->pixmap().width(); }

// JPEG keeps a plain colour within a step or two.
bool nearly(const QColor& seen, const QColor& wanted) {
  return std::abs(seen.red() - wanted.red()) <= 3 && std::abs(seen.green() - wanted.green()) <= 3 &&
         std::abs(seen.blue() - wanted.blue()) <= 3;
}

TEST_F(AlbumTest, AMusicFolderGivesItsOwnTracksAndEachSubfolderOfAudioAsAlbums) {
  // The name "." puts these tracks straight into the music folder, which makes that folder an
  // album too.
  makeAlbum(QStringLiteral("."), {QStringLiteral("Root one.mp3"), QStringLiteral("Root two.MP3")});
  const QString lower = makeAlbum(QStringLiteral("b side"), {QStringLiteral("x.mp3"), QStringLiteral("y.Wav")});
  const QString upper = makeAlbum(QStringLiteral("A side"), {QStringLiteral("only.WMA")});
  makeAlbum(QStringLiteral("Pictures"), {});
  makePicture(file(QStringLiteral("Pictures/front.jpg")), 10);
  makeAlbum(QStringLiteral("b side/Deeper"), {QStringLiteral("not an album of its own.mp3")});

  window_->Load_Albums(folder_.path());
  const tags::SharedPlayerState& shared = tags::mStart();
  EXPECT_EQ(shared.AlbumCount, 3);
  // Two tracks in the music folder, one in "A side" and two in "b side". The track in "b
  // side/Deeper" is not counted, as the search goes one level down.
  EXPECT_EQ(shared.TotalTracks, 5);
  EXPECT_EQ(shownAlbum(), 1);
  // Albums are numbered from 1 and slot 0 holds a null pointer, so three albums make four slots.
  ASSERT_EQ(window_->picAlbum.size(), 4U);
  EXPECT_EQ(window_->picAlbum[0], nullptr);
  EXPECT_EQ(window_->picAlbum[1]->toolTip(), folder_.path());
  // The music folder comes first and its subfolders follow by name, although "b side" was created
  // before "A side".
  EXPECT_EQ(window_->picAlbum[2]->toolTip(), upper);
  EXPECT_EQ(window_->picAlbum[3]->toolTip(), lower);
  EXPECT_EQ(window_->picAlbum[1]->geometry(), QRect(21, 37, 9, 9));
  // Buttons are 9 pixels wide with 2 between them, so the second starts at 21 + 11 = 32.
  EXPECT_EQ(window_->picAlbum[2]->geometry(), QRect(32, 37, 9, 9));
  EXPECT_EQ(window_->ListaRepPath, folder_.path());
  EXPECT_EQ(window_->ListaRep->count(), 2);
  EXPECT_EQ(window_->PlayerIsPlaying, kStopped);  // showing an album plays nothing

  // Loading again replaces the albums; a folder without audio leaves none.
  window_->Load_Albums(upper);
  EXPECT_EQ(shared.AlbumCount, 1);
  EXPECT_EQ(shared.TotalTracks, 1);
  EXPECT_EQ(window_->picAlbum.size(), 2U);
  EXPECT_EQ(window_->picAlbum[1]->toolTip(), upper);
  window_->Load_Albums(file(QStringLiteral("Pictures")));
  EXPECT_EQ(shared.AlbumCount, 0);
  // With no albums the selected number drops to 0, the empty slot, and does not keep pointing at
  // an album that is gone.
  EXPECT_EQ(shared.SelectedAlbum, 0);
  EXPECT_EQ(window_->ListaRep->count(), 0);
  EXPECT_TRUE(window_->ImagenCaratulA->pixmap().isNull());
}

TEST_F(AlbumTest, LoadingAFolderWithoutAlbumsStopsTheTrackThatPlays) {
  window_->Load_Albums(makeAlbum(QStringLiteral("Songs"), {QStringLiteral("Song.mp3")}));
  clickEntry(0);
  ASSERT_EQ(window_->PlayerIsPlaying, kPlaying);
  window_->Load_Albums(makeAlbum(QStringLiteral("Empty"), {}));
  EXPECT_EQ(window_->PlayerIsPlaying, kStopped);
  // The playback object is gone as well, not merely stopped, so code that uses PlayerPos has to
  // test it first.
  EXPECT_FALSE(window_->PlayerPos);
}

TEST_F(AlbumTest, AlbumKeysWrapAroundAllAlbumsAndStartTheFirstTrackBeyondTheShownButtons) {
  // 52 buttons fit beside the volume track; the 53rd album has its button hidden.
  for (int k = 1; k <= 53; ++k) {
    // The number is padded to two digits so that name order equals number order. Unpadded, "Album
    // 10" would sort before "Album 2" and the album numbers below would not match the folders.
    makeAlbum(QStringLiteral("Album %1").arg(k, 2, 10, QLatin1Char('0')), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3")});
  }
  window_->Load_Albums(folder_.path());
  ASSERT_EQ(tags::mStart().AlbumCount, 53);
  EXPECT_FALSE(window_->picAlbum[52]->isHidden());
  // A row holds 13 buttons and there are four rows. Button 52 is the last of them: column 12 and
  // row 3 counted from 0, so x = 21 + 132 = 153 and y = 37 + 33 = 70.
  EXPECT_EQ(window_->picAlbum[52]->geometry(), QRect(21 + 12 * 11, 37 + 3 * 11, 9, 9));
  EXPECT_TRUE(window_->picAlbum[53]->isHidden());
  // Album buttons use column 2 of the strip, with row 1 for the selected album and row 0 for the
  // others.
  EXPECT_EQ(centreOf(window_->picAlbum[1]), cellColour(2, 1));
  EXPECT_EQ(centreOf(window_->picAlbum[2]), cellColour(2, 0));  // every album starts on its normal face

  // Starting from album 1, the first step wraps back to 53 and the second wraps forward to 1. The
  // modifiers vary because the key alone has to decide.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers shift;
    int album;
  } steps[] = {
      {Qt::Key_Less, Qt::NoModifier, 53},
      {Qt::Key_Greater, Qt::ShiftModifier, 1},
      {Qt::Key_Greater, Qt::ShiftModifier, 2},
      {Qt::Key_Less, Qt::ShiftModifier | Qt::ControlModifier, 1},
  };
  // The album left by each step, whose button must return to the normal face. After the first step
  // the newly selected button is the hidden 53rd, which has to change its face all the same.
  int before = 1;
  for (const auto& step : steps) {
    QTest::keyClick(window_, step.key, step.shift);
    const QString folder = QStringLiteral("Album %1").arg(step.album, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(shownAlbum(), step.album);
    EXPECT_EQ(window_->ListaRepPath, file(folder));
    EXPECT_EQ(entry(), 0);
    // Nothing was playing before the first step, so the album keys start playback themselves and
    // do not merely carry it on.
    EXPECT_EQ(window_->PlayerIsPlaying, kPlaying);
    EXPECT_EQ(tags::mStart().PlayerFile, file(folder + QStringLiteral("/1.mp3")));
    EXPECT_EQ(centreOf(window_->picAlbum[before]), cellColour(2, 0)) << step.album;
    EXPECT_EQ(centreOf(window_->picAlbum[step.album]), cellColour(2, 1)) << step.album;
    before = step.album;
  }
  EXPECT_EQ(centreOf(window_->picAlbum[3]), cellColour(2, 0));

  // Selecting the shown album again keeps it selected and touches no other button.
  window_->Select_Album(1);
  EXPECT_EQ(centreOf(window_->picAlbum[1]), cellColour(2, 1));
  EXPECT_EQ(centreOf(window_->picAlbum[2]), cellColour(2, 0));
  EXPECT_EQ(centreOf(window_->picAlbum[3]), cellColour(2, 0));
}

TEST_F(AlbumTest, TheEndOfAnAlbumGoesOnWithTheNextUnlessItIsTheOnlyOne) {
  window_->Load_Albums(makeAlbum(QStringLiteral("Alone"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3")}));
  // Entry 1 is the last of this album, so the next-track key has nowhere to go inside it.
  clickEntry(1);
  QTest::keyClick(window_, Qt::Key_B);
  EXPECT_EQ(window_->PlayerIsPlaying, kStopped);
  QTest::keyClick(window_, Qt::Key_Greater, Qt::ShiftModifier);
  EXPECT_EQ(window_->PlayerIsPlaying, kStopped);  // no other album to go to

  makeAlbum(QStringLiteral("Other"), {QStringLiteral("1.mp3")});
  // "Alone" becomes album 1 and "Other" album 2. The music folder has no tracks of its own and
  // takes no number.
  window_->Load_Albums(folder_.path());
  clickEntry(1);
  QTest::keyClick(window_, Qt::Key_B);
  EXPECT_EQ(shownAlbum(), 2);
  EXPECT_EQ(window_->PlayerIsPlaying, kPlaying);
  QTest::keyClick(window_, Qt::Key_Z);  // back from the first entry: the album before, from its start
  EXPECT_EQ(shownAlbum(), 1);
  EXPECT_EQ(entry(), 0);
  QTest::keyClick(window_, Qt::Key_R);  // repeat keeps the last entry's step inside the album
  clickEntry(1);
  QTest::keyClick(window_, Qt::Key_B);
  EXPECT_EQ(shownAlbum(), 1);
  EXPECT_EQ(entry(), 0);
  // Switches repeat off again. Left on, it would hold the last track inside its album and the wait
  // below would never see album 2.
  QTest::keyClick(window_, Qt::Key_R);

  // The end of the album's last track starts the next album.
  window_->Load_Albums(folder_.path());
  clickEntry(1);
  // Here the last track plays to its end and no key is pressed, so the step to the next album has
  // to come from the player itself. The condition asks for both values because the album may
  // change before playback has started.
  ASSERT_TRUE(waitFor([&] { return shownAlbum() == 2 && window_->PlayerIsPlaying == kPlaying; }));
  EXPECT_EQ(tags::mStart().PlayerFile, file(QStringLiteral("Other/1.mp3")));
}

TEST_F(AlbumTest, TheCoverIsTheFirstPictureInListOrderNamedLikeOne) {
  const QString shown = makeAlbum(QStringLiteral("Shown"), {});
  // Its width of 99 is one that no case below reaches, so a cover left over from this folder
  // cannot pass for the right one.
  makePicture(shown + QStringLiteral("/frontal.bmp"), 99);
  // The cases show what counts as a cover: case does not matter, a leading blank is allowed, and
  // the word may stand inside the name, as in "a-front.jpg". "cover" and "art" are not among the
  // words, and a PNG is passed over even when its name fits.
  const struct {
    const char* folder;
    std::vector<const char*> pictures;
    const char* cover;  // empty: none
  } cases[] = {
      {"case", {"Back.jpg", "Front.JPG", "portada.bmp"}, "Front.JPG"},
      {"other names", {"cover.jpg", "art.bmp"}, ""},
      {"blank", {" Caratula.JPG", "back.jpg"}, " Caratula.JPG"},
      {"list order", {"a-front.jpg", "caratula.jpg"}, "a-front.jpg"},
      {"kinds", {"front.png", "frt.Bmp"}, "frt.Bmp"},
  };
  for (const auto& c : cases) {
    const QString folder = makeAlbum(QString::fromLatin1(c.folder), {});
    // Each picture is one pixel wider than the one before, starting at 11. In "case", Front.JPG is
    // the second and so 12 wide. Where no name equals the cover, expected stays 0, the width of no
    // cover.
    int width = 10;
    int expected = 0;
    for (const char* name : c.pictures) {
      makePicture(folder + QLatin1Char('/') + QString::fromLatin1(name), ++width);
      if (qstrcmp(name, c.cover) == 0) expected = width;
    }
    // A known cover is shown before each case, so a search that finds nothing has to clear it to
    // pass.
    window_->Search_Caratula(shown);
    ASSERT_EQ(coverWidth(*window_), 99);
    window_->Search_Caratula(folder);
    EXPECT_EQ(coverWidth(*window_), expected) << c.folder;
    EXPECT_EQ(window_->ImagenCaratulA->pixmap().isNull(), expected == 0) << c.folder;
  }

  // A cover that does not load leaves no cover, not the one of the album before.
  const QString broken = makeAlbum(QStringLiteral("broken"), {});
  // The name fits and the file exists, so the search picks it and it is the loading that fails.
  QFile corrupt(broken + QStringLiteral("/front.jpg"));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("not a picture");
  corrupt.close();
  window_->Search_Caratula(shown);
  window_->Search_Caratula(broken);
  EXPECT_TRUE(window_->ImagenCaratulA->pixmap().isNull());
  window_->Search_Caratula(shown);
  // A folder that does not exist counts as one without a cover.
  window_->Search_Caratula(file(QStringLiteral("missing")));
  EXPECT_TRUE(window_->ImagenCaratulA->pixmap().isNull());
}

TEST_F(AlbumTest, EachAlbumShowsItsOwnCoverScaledToTheCoverArea) {
  makePicture(makeAlbum(QStringLiteral("With"), {QStringLiteral("1.mp3")}) + QStringLiteral("/Portada.jpg"), 40);
  makeAlbum(QStringLiteral("Without"), {QStringLiteral("1.mp3")});
  window_->Load_Albums(folder_.path());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  // The label keeps the picture at its own 40 pixels. The stretching to the cover area happens
  // when it is drawn, which is why the corners are checked on a grab of the window.
  EXPECT_EQ(coverWidth(*window_), 40);
  const QRect area = window_->ImagenCaratulA->geometry();
  EXPECT_EQ(area, QRect(191, 24, 199, 167));
  const QImage picture = window_->grab().toImage();
  // bottomRight is the last pixel inside the area, (191 + 199 - 1, 24 + 167 - 1) = (389, 190). The
  // 40 x 10 picture reaches both corners only if it is stretched without keeping its proportions.
  for (const QPoint corner : {area.topLeft(), area.bottomRight()}) {
    EXPECT_TRUE(nearly(picture.pixelColor(corner), QColor(Qt::darkCyan))) << picture.pixelColor(corner).name().toStdString();
  }
  QTest::keyClick(window_, Qt::Key_Greater, Qt::ShiftModifier);
  EXPECT_TRUE(window_->ImagenCaratulA->pixmap().isNull());
  // The cover area shows the backdrop again, no picture of the album before.
  EXPECT_EQ(window_->grab().toImage().pixelColor(area.center()),
            player::skinArt(player::SkinArt::Panel).pixelColor(area.center()));
}

TEST_F(AlbumTest, TheLKeyAndTheListButtonToggleBetweenCoverAndPlayList) {
  EXPECT_FALSE(window_->ImagenCaratulA->isHidden());  // the window opens on the cover
  EXPECT_TRUE(window_->ListaRep->isHidden());
  EXPECT_FALSE(window_->bolShowFront);
  player::SkinPicture* button = window_->imgNormal[10];
  // Both actions are std::function so that the pairs in the loop below have one type. Two lambdas
  // would each have their own, and the list could not be formed.
  const std::function<void()> pressL = [this] { QTest::keyClick(window_, Qt::Key_L); };
  // The button toggles on its release; its press changes nothing.
  const std::function<void()> clickButton = [this, button] {
    const bool listHidden = window_->ListaRep->isHidden();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, {4, 4});
    EXPECT_EQ(window_->ListaRep->isHidden(), listHidden);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, {4, 4});
  };
  // Key and button are mixed so that each has to undo what the other did, which works only if both
  // act on the same state.
  for (const auto& [toggle, listShown] : {std::pair{pressL, true}, std::pair{clickButton, false},
                                          std::pair{clickButton, true}, std::pair{pressL, false}}) {
    toggle();
    EXPECT_EQ(window_->ListaRep->isHidden(), !listShown);
    EXPECT_EQ(window_->ImagenCaratulA->isHidden(), listShown);
    EXPECT_EQ(window_->bolShowFront, !listShown);
    // The button shows row 0 of column 5 while the list is visible and row 1 while the cover is.
    EXPECT_EQ(centreOf(button), cellColour(5, listShown ? 0 : 1));
  }
}

}  // namespace
}  // namespace player_test
