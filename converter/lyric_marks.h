#pragma once
// The lyric lines of a song as its stream holds them: the marks of the type the live lyric
// display follows, each with its time from its own position in the song.

#include "converter/lrc_extraction.h"
#include "platform/audio/bass.h"

#include <vector>

namespace sondrel {

// Every mark of the song's lyric type, in time order; empty when the song has too few. Each time
// is the song's own time multiplied by timeScale: the tempo scale of a render the lyrics go with.
std::vector<LyricMark> lyricMarks(HSTREAM stream, double timeScale);

}  // namespace sondrel
