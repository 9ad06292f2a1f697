#pragma once
// Which transport command a released key gives, by the Windows key code and shift state the
// window's keys were designed on.

namespace player {

enum class KeyCommand {
  None,
  PreviousTrack,
  Play,
  Pause,
  Stop,
  NextTrack,
  NextAlbum,
  PreviousAlbum,
  Front,
  Intro,
  Repeat,
  Mute,
};

// Shift state bits.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The key between left Shift and Z on European keyboards ("<" / ">").
inline constexpr int kKeyOem102 = 226;

KeyCommand keyUpCommand(int keyCode, int shift);

// The Windows key code of a Qt key, 0 for keys the window does not use.
int windowsKeyCode(int qtKey);

}  // namespace player
