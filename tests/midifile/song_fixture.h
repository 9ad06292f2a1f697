#pragma once
// A generated song with every kind of event the document shows (channel messages stored with
// running status, one-byte messages, system exclusive, tempo, time signature, Windows-1252 text),
// and helpers that open, edit and read back copies of songs.

#include "platform/midifile/midifile.h"
#include "platform/smf/file.h"
#include "tests/support/midi_fixture.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace midifile_test {

// An event of a document, numbered from 1 as the document numbers tracks and events.
struct Place {
  int track = 0;
  int event = 0;
};

// The events of the generated song.
namespace song {
inline constexpr Place TitleText{1, 1};      // text "Canzone già nota"
inline constexpr Place FirstTempo{1, 2};     // 500000
inline constexpr Place TimeSignature{1, 3};  // 6/8
inline constexpr Place GmOn{1, 4};           // system exclusive F0 7E 7F 09 01 F7
inline constexpr Place SecondTempo{1, 5};    // 400000, 960 ticks after the events before it
inline constexpr Place Lyric{1, 6};          // lyric "Perché €"
inline constexpr Place ConductorEnd{1, 7};   // end of track
inline constexpr Place Program{2, 1};        // channel 2 program 40
inline constexpr Place Volume{2, 2};         // channel 2 controller 7 = 100
inline constexpr Place Pan{2, 3};            // channel 2 controller 10 = 64, running status
inline constexpr Place NoteOn{2, 4};         // channel 2 note 60 velocity 100
inline constexpr Place ChordNoteOn{2, 5};    // channel 2 note 64 velocity 90, running status
inline constexpr Place Pressure{2, 6};       // channel 2 pressure 48, 120 ticks on
inline constexpr Place RunningPressure{2, 7};  // channel 2 pressure 32, running status
inline constexpr Place NoteOff{2, 8};        // channel 2 note 60 off, 240 ticks on
inline constexpr Place EscapedSysEx{2, 9};   // F7 packet 01 02
inline constexpr Place BassEnd{2, 10};       // end of track
inline constexpr Place DrumNote{3, 1};       // channel 9 note 36
inline constexpr Place DrumNoteOff{3, 2};    // channel 9 note 36 velocity 0, running status
}  // namespace song

testing_support::MidiFixture generatedSong();

// The song as generated, with one event replaced.
smf::File songWith(Place place, const smf::Event& event);

// The song written into folder; returns its path.
QString saveSong(const QString& folder);

std::string fileBytes(const QString& path);
// The file as the project's reader sees it; a failure fails the test.
smf::File readBack(const QString& path);

// One line per event ("2.4: delta 0 status 0x92 data 60 100 bytes ''"), for readable comparisons.
std::vector<std::string> eventLines(const smf::File& file);

// "9: There is no event ..." for failure messages.
std::string describeError(const MidifileLib::Midifile& midifile);

testing::AssertionResult opens(MidifileLib::Midifile& midifile, const QString& path);
testing::AssertionResult selects(MidifileLib::Midifile& midifile, Place place);

// The song written into a temporary folder and opened; a failure to open fails the test.
class OpenedSong {
 public:
  OpenedSong();

  QString folder() const { return folder_.path(); }
  QString path() const { return path_; }
  // A name in the song's folder.
  QString beside(const QString& name) const { return folder_.filePath(name); }
  const std::string& originalBytes() const { return original_; }
  // Saves the document as another file beside the song, which must hold the bytes the song was
  // opened from.
  void expectUnchanged();

  MidifileLib::Midifile midifile;

 private:
  QTemporaryDir folder_;
  QString path_;
  std::string original_;
};

// Opens a copy of the song, runs edit on the open document (which returns false, with the
// document's error, when a step fails), saves it and returns the saved file.
smf::File editedSong(const std::function<bool(MidifileLib::Midifile&)>& edit);

}  // namespace midifile_test
