#pragma once
// Small tests and texts on file names and paths that the editor window uses.

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace partivo {

// True when the name's last three letters are "mid" or "kar", or it ends in ".midi", in any case.
bool IsMidiName(const QString& name);

// The text after the last "/"; the whole path when it has none.
QString GetFileName(const QString& path);

// True when the path names an existing file (not a folder).
bool FileExists(const QString& path);

// The path with "/" appended unless it already ends in one.
QString RPP(const QString& path);

// A song length in whole seconds as minutes, a colon and two-digit seconds: 187 -> "3:07".
QString minutesSecondsText(std::int64_t seconds);

// The format number of a Standard MIDI File from its first bytes: the hexadecimal digits of
// its 9th and 10th bytes (no leading zeros) joined and read as one hexadecimal number, which is
// the format for formats 0, 1 and 2. None when there are fewer than ten bytes or the number does
// not fit in a byte.
std::optional<std::uint8_t> formatNumberOf(std::string_view header);

}  // namespace partivo
