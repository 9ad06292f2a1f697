// The skin's faces: where each cell of a strip lies, which cell every button shows as the player
// changes state, and the drawn art itself.

#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "player/sprite_cell.h"
#include "player/title_strip.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QImage>
#include <functional>
#include <tuple>
#include <QListWidget>
#include <QPainter>
#include <QTest>

namespace player_test {
namespace {

using player::SpriteRow;

// A strip of columns x 2 cells, each cell one colour of its own.
QRgb cellColour(int column, int row) { return QColor::fromHsv(column * 33 % 360, 255, row == 0 ? 130 : 250).rgb(); }

QImage colourStrip(QSize size, int columns) {
  QImage strip(size, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < columns; ++column) {
      const player::SpriteCell cell = player::spriteCell(size, columns, column, static_cast<SpriteRow>(row));
      painter.fillRect(cell.SpriteLeft, cell.SpriteTop, cell.SpriteWidth, cell.SpriteHeight, cellColour(column, row));
    }
  }
  return strip;
}

// The colour in the middle of a button's face.
QRgb faceOf(const player::SkinPicture* button) {
  const QImage& picture = button->picture();
  return picture.pixel(picture.width() / 2, picture.height() / 2);
}

TEST(SpriteCellTest, CellsLieWhereTheStripSizeAndGridPutThem) {
  const struct {
    QSize strip;
    int columns;
    int column;
    SpriteRow row;
    player::SpriteCell cell;  // left, top, width, height, cell width, cell height
  } cases[] = {
      {{114, 36}, 5, 0, SpriteRow::Normal, {0, 0, 23, 18, 23, 18}},
      {{114, 36}, 5, 1, SpriteRow::Normal, {23, 0, 23, 18, 23, 18}},
      {{114, 36}, 5, 2, SpriteRow::Normal, {46, 0, 23, 18, 23, 18}},
      {{114, 36}, 5, 3, SpriteRow::Pressed, {68, 18, 23, 18, 23, 18}},  // 68.4, not 3 x 23
      {{114, 36}, 5, 4, SpriteRow::Pressed, {91, 18, 23, 18, 23, 18}},
      {{140, 26}, 10, 1, SpriteRow::Pressed, {14, 13, 14, 13, 14, 13}},
      {{140, 26}, 10, 9, SpriteRow::Normal, {126, 0, 14, 13, 14, 13}},
      {{27, 18}, 3, 2, SpriteRow::Pressed, {18, 9, 9, 9, 9, 9}},
      // 33.33 wide: the lefts round once each, halves of the height to the even neighbour.
      {{100, 25}, 3, 1, SpriteRow::Pressed, {33, 12, 33, 12, 33, 12}},
      {{100, 25}, 3, 2, SpriteRow::Normal, {67, 0, 33, 12, 33, 12}},
      {{77, 16}, 7, 6, SpriteRow::Pressed, {66, 8, 11, 8, 11, 8}},
  };
  for (const auto& c : cases) {
    const player::SpriteCell cell = player::spriteCell(c.strip, c.columns, c.column, c.row);
    const auto expected = std::tuple(c.cell.SpriteLeft, c.cell.SpriteTop, c.cell.SpriteWidth, c.cell.SpriteHeight,
                                     c.cell.CellWidth, c.cell.CellHeight);
    EXPECT_EQ(std::tuple(cell.SpriteLeft, cell.SpriteTop, cell.SpriteWidth, cell.SpriteHeight, cell.CellWidth, cell.CellHeight),
              expected)
        << c.strip.width() << "x" << c.strip.height() << " column " << c.column;
  }
}

TEST(SkinArtTest, EveryStripHasItsGridAndEveryFaceALitFaceThatDiffers) {
  const struct {
    player::SkinArt art;
    QSize size;
    int columns;
  } strips[] = {
      {player::SkinArt::Botones, {114, 36}, 5},
      {player::SkinArt::Menu, {140, 26}, 10},
      {player::SkinArt::Discos, {27, 18}, 3},
      {player::SkinArt::MiniBotones, {77, 16}, 7},
  };
  for (const auto& s : strips) {
    const QImage strip = player::skinArt(s.art);
    ASSERT_EQ(strip.size(), s.size);
    for (int column = 0; column < s.columns; ++column) {
      const auto face = [&](SpriteRow row) {
        const player::SpriteCell cell = player::spriteCell(strip.size(), s.columns, column, row);
        return strip.copy(cell.SpriteLeft, cell.SpriteTop, cell.SpriteWidth, cell.SpriteHeight);
      };
      const QImage normal = face(SpriteRow::Normal);
      const QImage lit = face(SpriteRow::Pressed);
      int differing = 0;
      for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) differing += normal.pixel(x, y) != lit.pixel(x, y) ? 1 : 0;
        // A face's two side edges match, so a column two cells share shows no seam.
        if (s.art != player::SkinArt::Discos) {
          EXPECT_EQ(normal.pixel(0, y), normal.pixel(normal.width() - 1, y));
        }
      }
      EXPECT_GT(differing, normal.width() * normal.height() / 4) << "column " << column;
    }
  }
  EXPECT_EQ(player::skinArt(player::SkinArt::Panel).size(), QSize(421, 191));
  EXPECT_EQ(player::skinArt(player::SkinArt::MiniPanel).size(), QSize(284, 42));
}

TEST(TitleStripTest, ALongTitleAlwaysShowsSomeOfItselfAsItMoves) {
  QWidget panel;
  player::TitleStrip strip(&panel);
  strip.setGeometry(10, 124, 152, 12);
  const QColor pink(255, 192, 255);
  const auto letterPixels = [&] {
    const QImage picture = strip.grab().toImage();
    int letters = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) letters += picture.pixelColor(x, y) != pink ? 1 : 0;
    }
    return letters;
  };
  ASSERT_FALSE(strip.showTitle(QStringLiteral("A title far too long for the strip, so it has to move along")));
  // One whole round of the title and the gap after it, and a little more.
  for (int step = 0; step < 600; ++step) {
    if (step % 9 == 0) {
      ASSERT_GT(letterPixels(), 20) << "step " << step;
    }
    strip.advance();
  }
  EXPECT_TRUE(strip.showTitle(QStringLiteral("Short")));
  EXPECT_GT(letterPixels(), 20);
}

class SkinFacesTest : public PlayerTest {
 protected:
  SkinFacesTest() {
    window_->picBotones = colourStrip({114, 36}, 5);
    window_->picMenu = colourStrip({140, 26}, 10);
    window_->picDiscos = colourStrip({27, 18}, 3);
  }

  // Which of the play, pause and stop buttons is lit: 0 none.
  int litPlayStateButton() const {
    int lit = 0;
    for (int button = 1; button <= 3; ++button) {
      const QRgb face = faceOf(window_->imgNormal[button]);
      if (face == cellColour(button, 1)) {
        lit = button;
      } else {
        EXPECT_EQ(face, cellColour(button, 0)) << "button " << button;
      }
    }
    return lit;
  }
};

TEST_F(SkinFacesTest, ThePlayStateButtonsLightTheButtonOfTheState) {
  const struct {
    const char* state;
    int lit;
  } cases[] = {{"true", 1}, {"pause", 2}, {"false", 3}, {"", 0}, {"TRUE", 0}, {"true", 1}};
  for (const auto& c : cases) {
    window_->PlayerIsPlaying = QString::fromLatin1(c.state);
    window_->Refresh_Buttons();
    EXPECT_EQ(litPlayStateButton(), c.lit) << '"' << c.state << '"';
  }
  // The whole cell lands at the button's corner: the fourth cell of the strip starts at 68.
  window_->PlayerIsPlaying = tags::kStopped;
  window_->Refresh_Buttons();
  EXPECT_EQ(window_->imgNormal[3]->picture(), window_->picBotones.copy(68, 18, 23, 18));
}

TEST_F(SkinFacesTest, TheTransportLightsItsButtonAsItPlaysPausesAndStops) {
  withPlayList();
  clickEntry(0);
  EXPECT_EQ(litPlayStateButton(), 1);
  QTest::keyClick(window_, Qt::Key_C);
  EXPECT_EQ(litPlayStateButton(), 2);
  QTest::keyClick(window_, Qt::Key_C);
  EXPECT_EQ(litPlayStateButton(), 1);
  QTest::keyClick(window_, Qt::Key_V);
  EXPECT_EQ(litPlayStateButton(), 3);
}

TEST_F(SkinFacesTest, ModeButtonsShowTheirModeAndImagesButtonsPaintsAnyMenuButton) {
  const struct {
    Qt::Key key;
    int button;
    std::function<bool(const player::Jukora&)> mode;
  } modes[] = {
      {Qt::Key_I, 5, &player::Jukora::introMode},
      {Qt::Key_S, 6, &player::Jukora::muteMode},
      {Qt::Key_R, 7, &player::Jukora::repeatMode},
  };
  for (const auto& m : modes) {
    for (const int row : {1, 0}) {
      QTest::keyClick(window_, m.key);
      EXPECT_EQ(m.mode(*window_), row == 1);
      EXPECT_EQ(faceOf(window_->imgNormal[m.button]), cellColour(m.button - 5, row)) << m.button;
    }
  }
  window_->Images_Buttons(6, true);
  EXPECT_EQ(faceOf(window_->imgNormal[6]), cellColour(1, 1));
  window_->Images_Buttons(13, true);
  EXPECT_EQ(faceOf(window_->imgNormal[13]), cellColour(8, 1));
  window_->Images_Buttons(13, false);
  EXPECT_EQ(faceOf(window_->imgNormal[13]), cellColour(8, 0));
  window_->Images_Buttons(16, true);  // not a menu button: nothing
  window_->Images_Buttons(-1, true);
}

TEST_F(SkinFacesTest, ButtonsStartOnTheirNormalFacesAndCarryTheirKeysInTheirTips) {
  // The faces were painted from the drawn art when the window was made, before the test strips.
  const player::Jukora& window = *window_;
  const QImage botones = player::skinArt(player::SkinArt::Botones);
  EXPECT_EQ(window.imgNormal[4]->picture(), botones.copy(91, 0, 23, 18));
  const QImage discos = player::skinArt(player::SkinArt::Discos);
  EXPECT_EQ(window.imgNormal[16]->picture(), discos.copy(9, 0, 9, 9));
  const char* const tips[] = {"Z  Anterior Track",       "X  Reproducir",         "C  Pausa",
                              "V  Detener",              "B  Siguiente Track",    "I  Intro 10 seg",
                              "S  Silencio",             "R  Repetir Track",      "Orden Aleatorio",
                              "<  Anterior Album/Folder", "L  Lista Rep/Caratula", ">  Siguiente Album/Folder",
                              "Minimizar",               "Mini Mascara",          "Cerrar"};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(window.imgNormal[i]->toolTip(), QString::fromLatin1(tips[i]));
  EXPECT_TRUE(window.imgNormal[15]->toolTip().isEmpty());
  // The thumb's 9 pixels run the 139 of its track from 0 to 129.
  EXPECT_EQ(window.picSliderPos->width() - window.imgNormal[15]->width(), 130);
}

}  // namespace
}  // namespace player_test
