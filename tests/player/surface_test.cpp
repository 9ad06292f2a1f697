// The player's keys and its off-screen drawing surface.

#include "player/key_commands.h"
#include "player/pc_mem_dc.h"

#include <QImage>
#include <gtest/gtest.h>

namespace player_test {
namespace {

using player::KeyCommand;

TEST(KeyCommandTest, ReleasedKeysGiveTheirCommands) {
  const struct {
    int key;
    int shift;
    KeyCommand command;
  } cases[] = {
      {'Z', 0, KeyCommand::PreviousTrack}, {'X', 0, KeyCommand::Play},    {'C', 0, KeyCommand::Pause},
      {'V', 0, KeyCommand::Stop},          {'B', 0, KeyCommand::NextTrack}, {'L', 0, KeyCommand::Front},
      {'I', 0, KeyCommand::Intro},         {'R', 0, KeyCommand::Repeat},  {'S', 1, KeyCommand::Mute},
      {226, 1, KeyCommand::NextAlbum},     {226, 0, KeyCommand::PreviousAlbum}, {226, 3, KeyCommand::PreviousAlbum},
      {'Q', 0, KeyCommand::None},
  };
  for (const auto& c : cases) EXPECT_EQ(player::keyUpCommand(c.key, c.shift), c.command) << c.key << " " << c.shift;
  EXPECT_EQ(player::windowsKeyCode(Qt::Key_Greater), 226);
  EXPECT_EQ(player::windowsKeyCode(Qt::Key_S), 'S');
}

TEST(MemorySurfaceTest, GrowsOnlyWhenAskedLarger) {
  player::pcMemDC surface;
  EXPECT_EQ(surface.hDC(0, 10), nullptr);
  EXPECT_EQ(surface.hDC(10, -1), nullptr);
  QImage* first = surface.hDC(100, 50);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(surface.hDC(90, 40)->size(), QSize(100, 50));
  EXPECT_EQ(surface.hDC(80, 60)->size(), QSize(80, 60));

  player::pcMemDC bySetters;
  bySetters.Width(100);
  EXPECT_EQ(bySetters.Width(), 100);
  bySetters.Height(50);
  ASSERT_NE(bySetters.hDC(1, 1), nullptr);
  EXPECT_EQ(bySetters.hDC(1, 1)->size(), QSize(100, 50));
}

TEST(MemorySurfaceTest, ACopyTakesOnlyWhatLiesInsideBothSurfaces) {
  player::pcMemDC surface;
  surface.hDC(100, 50)->fill(Qt::red);
  surface.Width(200);  // the stored width only: the surface stays 100 x 50
  EXPECT_EQ(surface.Width(), 200);

  QImage target(300, 100, QImage::Format_RGB32);
  target.fill(Qt::white);
  surface.Draw(target);
  EXPECT_EQ(target.pixelColor(99, 49), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(100, 10), QColor(Qt::white));
  EXPECT_EQ(target.pixelColor(10, 50), QColor(Qt::white));

  QImage small(20, 20, QImage::Format_RGB32);
  small.fill(Qt::white);
  surface.Draw(small, 90, 40, 50, 50, 15, 15);
  EXPECT_EQ(small.pixelColor(15, 15), QColor(Qt::red));
  EXPECT_EQ(small.pixelColor(19, 19), QColor(Qt::red));
  EXPECT_EQ(small.pixelColor(14, 14), QColor(Qt::white));

  player::pcMemDC empty;
  surface.Draw(small);
  empty.Draw(small);
}

}  // namespace
}  // namespace player_test
