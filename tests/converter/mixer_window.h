#pragma once
// The converter window with a song playing on the silent device, started directly on the engine
// (not through the opening code) as opening and the first Play leave it before the channel scan,
// and the mixer events the window sent, read from the engine's call log.

#include "platform/audio/call_log.h"
#include "tests/converter/window_fixture.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

class QListWidget;
class QWidget;

namespace mixer_testing {

class MixerWindowTest : public window_testing::SongWindowTest {
 protected:
  // Writes the main SoundFont ("Chorium.sf2") the window loads; call before form().
  void mainFont(const testing_support::Sf2Builder& font);

  // Writes the song into the program folder, plays it as the window's stream and names it as
  // the opened song.
  HSTREAM playSong(const testing_support::MidiFixture& song, const QString& name = QStringLiteral("song.mid"));
  HSTREAM playFile(const QString& path);

  // Waits until the playing stream has rendered on, so that the live events sent so far are applied.
  static void letPlay(HSTREAM stream);

  // The parameters of the StreamEvent calls of one event type on one channel, in order.
  static std::vector<DWORD> sent(int channel, DWORD event);
  static std::optional<DWORD> lastSent(int channel, DWORD event);
  static void clearLog() { audio::CallLog::clear(); }

  // A user's click: on a row of a list on screen, or on a widget.
  static void userClick(QListWidget* list, int row);
  static void userClick(QWidget* widget);

  // A song of notes on the channels given, a minute long, with no controllers.
  static testing_support::MidiFixture notesOn(std::initializer_list<std::uint8_t> channels);

  audio::CallLog::Scope log_;
};

}  // namespace mixer_testing
