#pragma once
// The tag editor's genre list: position 0 is an entry that shows empty, positions 1 to 126 the
// genre names in the list's own wording. A genre byte g stands at position g + 1.

#include <QStringList>

namespace tags {

inline constexpr int kGenreListSize = 127;
// The genre byte written when no genre is chosen: "Other".
inline constexpr int kOtherGenreByte = 12;

// The 127 entries in list order.
QStringList genreListEntries();

}  // namespace tags
