#pragma once
// The lyric lines of a real song, as a lyric source would hand them to the karaoke words window:
// the words of its lyric events (or, in a file without any, of its text events other than the
// "@" header texts), broken into lines at the karaoke marks "/" and "\", bytes as the file holds them.

#include <QString>
#include <string>
#include <vector>

namespace karaoke_testing {

std::vector<std::string> songLines(const QString& path);

}  // namespace karaoke_testing
