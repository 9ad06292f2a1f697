// The window's keys: letters for the transport and the modes, "+" and "-" for the volume, "a"
// and "d" for the five-second skips.

#include "player/jukora.h"

#include "platform/forms/rounding.h"
#include "player/key_commands.h"

#include <QKeyEvent>

namespace player {
namespace {

// The step is in pixels of knob travel, not in units of volume.
constexpr int kVolumeKeyStep = 2;

int shiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
         (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) | (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

}  // namespace

// Qt also sends release events while a key is held down and repeating. Dropping those makes a
// command run once, on the real release; otherwise a held key would, for example, skip track after
// track.
void Jukora::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  Form_KeyUp(windowsKeyCode(event->key()), shiftState(event->modifiers()));
}

// Works from the typed character, so keyboard layout and Shift are already applied, and keys that
// yield no text, such as the arrows, are ignored. Repeats are let through here, so holding a
// volume or skip key keeps acting.
void Jukora::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1) Form_KeyPress(text.at(0).unicode());
}

void Jukora::Form_KeyUp(int KeyCode, int Shift) {
  switch (keyUpCommand(KeyCode, Shift)) {
    case KeyCommand::PreviousTrack: Previous_Track(); break;
    case KeyCommand::Play: Play(); break;
    case KeyCommand::Pause: Pause_Play(); break;
    case KeyCommand::Stop: Stop_Player(); break;
    case KeyCommand::NextTrack: Next_Track(); break;
    case KeyCommand::NextAlbum: Next_Album(); break;
    case KeyCommand::PreviousAlbum: Previous_Album(); break;
    case KeyCommand::Intro: Intro(); break;
    case KeyCommand::Repeat: Player_Repeat(); break;
    case KeyCommand::Mute: Player_Mute(); break;
    case KeyCommand::Front: Front_Click(); break;
    case KeyCommand::None: break;
  }
}

void Jukora::Form_KeyPress(int KeyAscii) {
  switch (KeyAscii) {
    case '-': Ajust_Volume(forms::toInteger(volumeKnobTop() + kVolumeKeyStep)); break;
    // The top is measured downwards, so louder means a smaller value: from 50, "+" asks for 48 and
    // "-" for 52.
    case '+': Ajust_Volume(forms::toInteger(volumeKnobTop() - kVolumeKeyStep)); break;
    case 'A':
    case 'a': Five_Seg_Backward(); break;
    case 'D':
    case 'd': Five_Seg_Forward(); break;
    default: break;
  }
}

}  // namespace player
