#pragma once
// The MIDI document the editor works on: it reads a Standard MIDI File into tracks of events,
// shows one selected event through fields, writes changed fields back into that event or into a
// new one, and saves the document.
//
// Members keep the names the editor's code uses for the document control (Midifile1.EventStatus,
// Midifile1.UpdateEvent ...):
// - A property X is read with X() and written with setX(value).
// - A command is a member function: OpenFile(), CloseFile(), SaveFile(), SaveFileAs(),
//   InsertEvent(), UpdateEvent().
// - A setter or command that can fail returns false and leaves lastError() saying why; after a
//   success lastError() is ErrorCode::None. Reading a property never fails: without a document
//   the counts and selections read 0 and the fields their empty values.
//
// Tracks and events are numbered from 1. Selecting an event (setCurrentEvent) loads every field
// from it and forgets whatever was set before; setting fields changes nothing in the document
// until UpdateEvent or InsertEvent. A refused edit leaves the document as it was, and after a
// refused selection or field change the document takes no UpdateEvent or InsertEvent until an
// event is selected again, so that an edit is never written half-applied or into the wrong event.

#include "platform/midifile/event_fields.h"
#include "platform/midifile/midifile_error.h"
#include "platform/smf/file.h"

#include <QString>
#include <optional>

namespace MidifileLib {

class Midifile {
 public:
  // --- Commands ---

  // Reads the file FileName names; track 1 becomes current, with no event selected. A file that
  // cannot be read leaves no document open (not the earlier one either).
  bool OpenFile();
  // Drops the document; FileName keeps its value. Nothing to fail.
  void CloseFile();
  // Writes the document to its own file: the one it was opened from or last saved as.
  bool SaveFile();
  // Writes the document to the file FileName names, which becomes the document's own file.
  // Saving writes a temporary file beside the target and renames it over the target, so a
  // failed save leaves the target as it was.
  bool SaveFileAs();
  // Inserts the event the fields describe right after the current event (current event 0: at
  // the start of the track) and selects it.
  bool InsertEvent();
  // Writes the fields into the current event and selects it again, which reloads the fields.
  // A channel message takes status, data 1 and data 2; a meta event takes its type from data 1,
  // and for types 1 to 15 the text when EventText was set since the selection, for a tempo (81)
  // EventTempo when it was set since the selection, and otherwise the buffer; a system-exclusive
  // event takes the buffer. The status and the meta type may change.
  bool UpdateEvent();

  // --- Document ---

  // The file to open or to save as. Kept across CloseFile and failed commands.
  QString FileName() const { return fileName_; }
  void setFileName(const QString& fileName) { fileName_ = fileName; }

  int Division() const;    // ticks per quarter note
  int TrackCount() const;  // number of tracks

  // The current track, 1 to TrackCount, or 0 for none. Selecting a track selects no event.
  // A refused track number leaves no track current.
  int CurrentTrack() const { return currentTrack_; }
  bool setCurrentTrack(int track);

  int EventCount() const;  // events of the current track

  // The selected event of the current track, 1 to EventCount, or 0 for none, which stands before
  // the first event for InsertEvent. Setting it loads the fields.
  int CurrentEvent() const { return currentEvent_; }
  bool setCurrentEvent(int event);

  // --- Fields of the selected event ---

  // 0x80-0xEF channel message (channel in the low four bits), 0xF0 or 0xF7 system exclusive,
  // 255 meta event.
  int EventStatus() const { return fields_.status; }
  bool setEventStatus(int status);
  // Channel message: its first data byte; meta event: its type (1 text, 5 lyric, 81 tempo,
  // 88 time signature ...). 0 to 127.
  int EventData1() const { return fields_.data1; }
  bool setEventData1(int value);
  // Channel message: its second data byte (0 for a message with one). 0 to 127.
  int EventData2() const { return fields_.data2; }
  bool setEventData2(int value);
  // Delta time in ticks since the previous event of the track, 0 to 0x0FFFFFFF.
  int EventTime() const { return fields_.time; }
  bool setEventTime(int ticks);
  // Text of a meta event of types 1 to 15 (text, lyric, track name ...), read as song text (UTF-8
  // when valid, else Windows-1252) and written back in the encoding it was read in; empty for
  // other events.
  QString EventText() const { return fields_.text; }
  bool setEventText(const QString& text);
  // Tempo event: microseconds per quarter note, 0 for other events. Set: 1 to 16777215, rounded
  // to a whole number (halves to the even neighbour).
  double EventTempo() const { return fields_.tempo; }
  bool setEventTempo(double microsecondsPerQuarter);
  // The event's data bytes, one Windows-1252 character each: a meta or system-exclusive event's
  // payload, a channel message's data bytes.
  QString EventBuffer() const { return fields_.buffer; }
  bool setEventBuffer(const QString& bytes);

  // Of the selected event when it is a time signature (0 otherwise): its numerator, and its
  // denominator as a power of two (3 for eighths).
  int TimeSigNumerator() const;
  int TimeSigDenominatorPower() const;

  // --- Errors ---

  const Error& lastError() const { return lastError_; }

 private:
  bool fail(ErrorCode code, const QString& description);
  // Fails and blocks UpdateEvent and InsertEvent until the next selection.
  bool refuse(ErrorCode code, const QString& description);
  // Clears the last error; fails when no document is open.
  bool startWithDocument();
  // For a field setter: true when the value may go into its field; a refusal blocks the edit.
  bool acceptField(const QString& problem);
  // Fails when the fields may not be written: nothing selected where needed, or a refusal since.
  bool checkEditable(bool needsEvent);

  void selectEvent(int event);
  void forgetDocument();
  const smf::Event* selectedEvent() const;
  smf::Track& currentTrackEvents();
  int timeSignatureByte(std::size_t index) const;
  bool writeDocument(const QString& path);

  std::optional<smf::File> document_;
  QString fileName_;
  QString documentPath_;  // the document's own file
  int currentTrack_ = 0;
  int currentEvent_ = 0;
  EventFields fields_;
  bool editRefused_ = false;  // a selection or field change was refused since the last selection
  Error lastError_;
};

}  // namespace MidifileLib
