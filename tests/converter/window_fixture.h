#pragma once
// The converter window as a user drives it: songs written into a scratch program folder and
// opened through the window's own open dialog (answered by the scripted dialog service), played
// on the silent device, faster than real time.

#include "converter/frm_midi_test.h"
#include "converter/mod_midi_test.h"
#include "tests/support/midi_fixture.h"
#include "tests/support/process_end_recorder.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/sf2_fixture.h"
#include "tests/support/test_paths.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace window_testing {

class SongWindowTest : public testing::Test {
 protected:
  SongWindowTest();
  ~SongWindowTest() override;

  // The window, created on first use with a small main SoundFont ("Main") as "Chorium.sf2".
  sondrel::frmMidiTest& form();

  // Writes the song into the program folder and returns its path.
  QString saveSong(const testing_support::MidiFixture& song, const QString& name = QStringLiteral("song.mid"));

  // Opens the file with the window's open button; returns the stream it made (chan).
  HSTREAM openSong(const QString& path);

  // Runs the window's events until ready() holds; false when it does not within the timeout.
  static bool waitFor(const std::function<bool()>& ready, int timeoutMs = 60000);
  // Runs the events already queued for the window thread (the syncs handed over so far).
  static void runQueuedEvents();

  // True while the stream plays on the device.
  static bool isPlaying(HSTREAM stream) { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING; }
  // True when the stream has been freed (the library no longer knows it).
  static bool isFreed(HSTREAM stream);

  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
  testing_support::ScopedProcessEndRecorder processEnd_;
};

// A song at 120 BPM (division 480) of one note on channel 0 each second, `seconds` long; the
// caller may add tracks (lyrics, texts) that end before it.
testing_support::MidiFixture notesSong(int seconds);

// The tick of a time in notesSong.
constexpr std::uint64_t tickAt(double seconds) { return static_cast<std::uint64_t>(seconds * 960); }

}  // namespace window_testing
