#include "converter/lyric_marks.h"

#include "converter/mod_midi_test.h"
#include "platform/audio/bassmidi.h"
#include "platform/forms/song_text.h"

#include <cmath>

namespace sondrel {

std::vector<LyricMark> lyricMarks(HSTREAM stream, double timeScale) {
  std::vector<LyricMark> marks;
  const DWORD type = modMidiTest::lyricMarkType(stream);
  if (type == 0) return marks;
  BASS_MIDI_MARK mark{};
  for (DWORD index = 0; BASS_MIDI_StreamGetMark(stream, type, index, &mark) != kFalse; ++index) {
    // The mark's byte position is its time by the song's own tempo map.
    const double seconds = BASS_ChannelBytes2Seconds(stream, mark.pos) * timeScale;
    marks.push_back({mark.text != nullptr ? forms::songText(mark.text) : QString(),
                     static_cast<std::int32_t>(std::floor(seconds))});
  }
  return marks;
}

}  // namespace sondrel
