#pragma once
// A fresh Partivo window per test, in a scratch program folder, with scripted dialogs and a
// recorded process end; torn down with the audio library's state.

#include "editor/frm_midi_test.h"
#include "tests/support/midi_fixture.h"
#include "tests/support/process_end_recorder.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace editor_testing {

class EditorTest : public testing::Test {
 public:
  void TearDown() override;

  partivo::frmMidiTest& window() { return partivo::MidiTestWindow(); }

  // Writes a SoundFont with one melodic preset and the given drum kits (preset numbers of bank 128).
  QString writeSoundFont(const QString& name, const std::string& fontName, std::initializer_list<int> kits = {});

  // Chooses the file in the open dialog and presses "Open File".
  void open(const QString& path);

  // A one-track song of the given length in seconds at 120 beats per minute (480 ticks a beat).
  QString writeSongOfSeconds(const QString& name, double seconds);

  // Stops the song, then saves it with Save As into copy.mid in the program folder; its path.
  QString stopAndSaveCopy();

 protected:
  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
  testing_support::ScopedProcessEndRecorder processEnd_;
};

}  // namespace editor_testing
