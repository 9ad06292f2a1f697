#pragma once
// One mixer strip of a MIDI channel, as both programs' windows carry sixteen of them: the
// instrument selector and name, the solo number, the on/off box, pan, reverb and chorus, and the
// volume, with a SoundFont button and a transposition of the channel's own where the window has
// them. A strip has one fixed size, so that no text it shows moves a control of the window.
// The window keeps the controls under its own names and connects its own handlers.

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace common {

class ElidedLabel;

// What a window's strips carry beyond the controls every strip has.
struct ChannelStripDesign {
  // A small button that gives the channel a SoundFont of its own.
  bool soundFontButton = false;
  // A transposition slider of the channel's own with its value below it.
  bool ownTransposition = false;
  // The volume slider's minimum at its top (the window then reads the volume as maximum - value).
  bool volumeTopDown = false;
};

class ChannelStrip final : public QWidget {
 public:
  // channel is 0 to 15; the strip shows it as 1 to 16.
  ChannelStrip(int channel, const ChannelStripDesign& design, QWidget* parent);

  // Every strip has the same width, whatever its texts.
  static int fixedWidth();

  QRadioButton* selector = nullptr;     // opens the instrument list for the channel
  ElidedLabel* name = nullptr;          // the channel's instrument
  QPushButton* soundFont = nullptr;     // only with ChannelStripDesign::soundFontButton
  QLabel* number = nullptr;             // "1" to "16": a click soloes the channel
  QCheckBox* onOff = nullptr;           // ticked: the channel sounds
  QSlider* pan = nullptr;               // 0 to 127, 64 at the centre
  QSlider* reverb = nullptr;            // 0 to 127
  QSlider* chorus = nullptr;            // 0 to 127
  QSlider* transposition = nullptr;     // only with ChannelStripDesign::ownTransposition: -24 to 24
  QLabel* transpositionValue = nullptr; // the semitones the channel is moved by
  QSlider* volume = nullptr;            // 0 to 127
};

}  // namespace common
