#pragma once
// Whether an edited event can stand where the edit puts it: it must be an event a MIDI file can
// hold, and an end-of-track event stays the last event of its track, so that no player stops
// before events that follow it and a track that ended properly still does.

#include "platform/smf/file.h"

#include <QString>
#include <cstddef>

namespace MidifileLib {

// Why event cannot replace the event at index (0-based) of track; empty when it can.
QString whyCannotReplace(const smf::Track& track, std::size_t index, const smf::Event& event);

// Why event cannot be inserted before position (0-based; the event count appends); empty when it can.
QString whyCannotInsert(const smf::Track& track, std::size_t position, const smf::Event& event);

}  // namespace MidifileLib
