#include "tags/m_start.h"
#include "tags/mp3_player_window.h"

#include <utility>

namespace tags {
namespace {

// A player window whose album count is 0: its transport returns at once.
class EmptyPlayerWindow final : public Mp3PlayerWindow {
 public:
  QString PlayerState() const override { return kStopped; }
  std::shared_ptr<media::IMediaPosition> MediaPosition() const override { return nullptr; }
  std::int16_t PlayerVolume() const override { return 0; }
  void Play() override {}
  void Pause_Play() override {}
  void Stop_Player() override {}
  void Load_File_Tags() override {}
  void ShowMiniPlayerTime(double /*position*/, double /*duration*/) override {}
};

Mp3PlayerWindow* registered = nullptr;

std::function<Mp3PlayerWindow&()>& windowMaker() {
  static std::function<Mp3PlayerWindow&()> maker;
  return maker;
}

}  // namespace

SharedPlayerState& mStart() {
  static SharedPlayerState state;
  return state;
}

Mp3PlayerWindow& Jukora() {
  static EmptyPlayerWindow empty;
  if (registered == nullptr && windowMaker()) return windowMaker()();
  return registered != nullptr ? *registered : empty;
}

void registerMp3PlayerWindow(Mp3PlayerWindow* window) { registered = window; }

void unregisterMp3PlayerWindow(const Mp3PlayerWindow* window) {
  if (registered == window) registered = nullptr;
}

void setMp3PlayerWindowMaker(std::function<Mp3PlayerWindow&()> maker) { windowMaker() = std::move(maker); }

}  // namespace tags
