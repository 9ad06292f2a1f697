#pragma once
// "ANSI" text of the files the programs read and write (MIDI text events, LRC and lyrics files,
// ID3v1 and Lyrics3 fields, SoundFont names) is Windows-1252: one byte per character.

#include <QString>
#include <string>
#include <string_view>

namespace forms {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// C1 control of the same value, so any byte string survives a round trip unchanged.
QString fromAnsi(std::string_view bytes);

// One byte per character; a character Windows-1252 cannot hold becomes '?'.
std::string toAnsi(const QString& text);

// True when every character of text has a Windows-1252 byte.
bool isAnsiRepresentable(const QString& text);

}  // namespace forms
