#pragma once
// The ID3v1 genre names with the Winamp extension (numbers 80 to 147), in the wording the ID3v1
// reader class shows them.

#include <QString>

namespace tags {

inline constexpr int kGenreNameCount = 148;

// The name of genre number g; empty for a number without a name.
QString genreName(int g);

}  // namespace tags
