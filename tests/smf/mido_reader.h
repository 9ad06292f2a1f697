#pragma once
// What python3-mido, an independent MIDI file reader, makes of a file.

#include <QString>
#include <string>
#include <vector>

namespace smf_test {

// One line for the header ("type 1 ticks_per_beat 480"), then per track "track N" and one line
// per message as mido prints it (delta time included). Empty, with a test failure, when mido
// cannot read the file.
std::vector<std::string> midoMessages(const QString& path);

// mido's playing time of the file in seconds (MidiFile.length); -1, with a test failure, when it
// cannot be read.
double midoLength(const QString& path);

}  // namespace smf_test
