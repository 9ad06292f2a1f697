#pragma once
// What a refused command or property change of the MIDI document reports: a number the caller
// can test and a sentence it can show.

#include <QString>

namespace MidifileLib {

enum class ErrorCode : int {
  None = 0,
  NoDocument = 1,       // no document is open
  NoFileName = 2,       // FileName is empty
  ReadFailed = 3,       // the file could not be read as a MIDI file
  WriteFailed = 4,      // the document could not be written to its file
  TrackOutOfRange = 5,  // no such track (the current track is then none)
  EventOutOfRange = 6,  // no such event in the current track
  NothingSelected = 7,  // the command needs a current track or a current event
  InvalidValue = 8,     // a field value outside what its field can hold
  FieldRefused = 9,     // a selection or field change was refused since the last selection
  InvalidEvent = 10,    // the fields make an event that cannot stand at that place in a MIDI file
};

struct Error {
  ErrorCode code = ErrorCode::None;
  QString description;  // empty when code is None

  int number() const { return static_cast<int>(code); }
};

}  // namespace MidifileLib
