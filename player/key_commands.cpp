#include "player/key_commands.h"

#include <Qt>

namespace player {

KeyCommand keyUpCommand(int keyCode, int shift) {
  switch (keyCode) {
    case 'Z': return KeyCommand::PreviousTrack;
    case 'X': return KeyCommand::Play;
    case 'C': return KeyCommand::Pause;
    case 'V': return KeyCommand::Stop;
    case 'B': return KeyCommand::NextTrack;
    case kKeyOem102: return shift == kShiftMask ? KeyCommand::NextAlbum : KeyCommand::PreviousAlbum;
    case 'L': return KeyCommand::Front;
    case 'I': return KeyCommand::Intro;
    case 'R': return KeyCommand::Repeat;
    case 'S': return KeyCommand::Mute;
    default: return KeyCommand::None;
  }
}

int windowsKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey == Qt::Key_Less || qtKey == Qt::Key_Greater) return kKeyOem102;
  return 0;
}

}  // namespace player
