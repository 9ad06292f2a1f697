#pragma once
// The sixteen channel strips of a window's mixer side by side, and beside them a column of fixed
// width for the instrument and drum-kit lists (hidden until the window opens one) and the
// window's own mixer buttons, so that opening a list moves no strip.

#include "common/channel_strip.h"

#include <QGroupBox>
#include <array>

class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace common {

inline constexpr int kMixerChannels = 16;

class ChannelMixer final : public QGroupBox {
 public:
  ChannelMixer(const ChannelStripDesign& design, QWidget* parent);

  // Puts a control at the foot of the lists' column.
  void addBelowLists(QWidget* control);

  std::array<ChannelStrip*, kMixerChannels> strips{};  // indexed by MIDI channel
  QListWidget* instruments = nullptr;                  // the General MIDI names
  QListWidget* drumKits = nullptr;                     // the SoundFont's drum kits
  QPushButton* drumKitsOk = nullptr;                   // "Ok": closes the drum-kit list

 private:
  QVBoxLayout* listsColumn_ = nullptr;
};

}  // namespace common
