#pragma once
// What the tag editor uses of the MP3 player window: its state, position and volume and its
// transport. The window registers itself here when it exists; until then the tag editor meets
// a player with an empty play list, whose members do nothing.

#include "platform/media/filter_graph.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace tags {

class Mp3PlayerWindow {
 public:
  virtual ~Mp3PlayerWindow() = default;
  // "true", "pause" or "false".
  virtual QString PlayerState() const = 0;
  // Its graph's position interface; null while it holds no file.
  virtual std::shared_ptr<media::IMediaPosition> MediaPosition() const = 0;
  // Hundredths of a decibel, 0 down to -5000.
  virtual std::int16_t PlayerVolume() const = 0;
  virtual void Play() = 0;
  virtual void Pause_Play() = 0;
  virtual void Stop_Player() = 0;
  virtual void Load_File_Tags() = 0;
  // The mini player's time label shows the elapsed or the remaining time.
  virtual void ShowMiniPlayerTime(double position, double duration) = 0;
};

// The registered player window, or the empty one.
Mp3PlayerWindow& Jukora();

// window null: back to the empty one.
void registerMp3PlayerWindow(Mp3PlayerWindow* window);
// The window unregisters itself before it goes; nothing when another one is registered.
void unregisterMp3PlayerWindow(const Mp3PlayerWindow* window);
// Makes and registers the player window on the first use of Jukora() while none is registered;
// the program sets it, so that the tag editor's calls reach a real window.
void setMp3PlayerWindowMaker(std::function<Mp3PlayerWindow&()> maker);

}  // namespace tags
