#pragma once
// The skin's pictures, drawn by us and kept in the program's resources: the sprite strips the
// button faces are copied from and the backdrops of the player and of the mini player.

#include <QImage>

namespace player {

enum class SkinArt {
  Botones,      // transport buttons, 5 x 2 cells of 23 x 18
  Menu,         // mode, album and window buttons, 10 x 2 cells of 14 x 13
  Discos,       // position thumb, volume knob, album button, 3 x 2 cells of 9 x 9
  Panel,        // the player's backdrop, 421 x 191
  MiniBotones,  // the mini player's buttons, 7 x 2 cells of 11 x 8
  MiniPanel,    // the mini player's backdrop, 284 x 42
};

QImage skinArt(SkinArt which);

// The columns of each sprite strip; every strip has two rows.
inline constexpr int kBotonesColumns = 5;
inline constexpr int kMenuColumns = 10;
inline constexpr int kDiscosColumns = 3;
inline constexpr int kMiniBotonesColumns = 7;

}  // namespace player
