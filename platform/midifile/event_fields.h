#pragma once
// The fields through which the document shows one event and takes the caller's changes, and the
// rules that turn the fields back into an event.

#include "platform/forms/song_text.h"
#include "platform/smf/event.h"

#include <QString>

namespace MidifileLib {

struct EventFields {
  int status = 0;  // 0x80-0xEF channel message, 0xF0 or 0xF7 system exclusive, 0xFF meta
  int data1 = 0;   // channel message: first data byte; meta event: its type
  int data2 = 0;   // channel message: second data byte
  int time = 0;    // delta time in ticks
  QString text;    // meta types 1 to 15: the payload as song text; otherwise empty
  // How the text was read, so that an edited text is written back the same way.
  forms::SongTextEncoding textEncoding = forms::SongTextEncoding::Windows1252;
  double tempo = 0;  // tempo event: microseconds per quarter note, a whole number; otherwise 0
  QString buffer;  // the event's data bytes, one Windows-1252 character each
  bool textSet = false;   // text was set since the event was selected
  bool tempoSet = false;  // tempo was set since the event was selected
};

// The fields of an event as the document holds it.
EventFields fieldsOf(const smf::Event& event);

// The event the fields describe. A channel message takes status, data 1 and data 2; a meta event
// of types 1 to 15 its text when the text was set, a tempo event its tempo when the tempo was
// set, and otherwise (and every system-exclusive event) the buffer. The fields hold values their
// checks below accepted; whether the event can stand in a file is smf::whyInvalid's to say.
smf::Event eventFrom(const EventFields& fields);

// Why a value cannot go into its field; empty when it can.
QString whyInvalidStatus(int status);
QString whyInvalidDataByte(int value);
QString whyInvalidTime(int ticks);
// A tempo is stored rounded to a whole number, halves to the even neighbour.
QString whyInvalidTempo(double microsecondsPerQuarter);
QString whyInvalidText(const QString& text);
// A song text must fit the encoding its event was read in (UTF-8 holds any).
QString whyInvalidSongText(const QString& text, forms::SongTextEncoding encoding);

}  // namespace MidifileLib
