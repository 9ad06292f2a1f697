#pragma once
// What the karaoke words window draws and remembers: the song's lyric lines, the line being
// sung, the colours, the window's size mode and its position between loads. One instance for
// the program's run; a lyric source fills the lines and the window reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace karaoke {

struct LyricEvent {
  std::int16_t WordStart = 0;  // character position in the first line where the first sung word is searched
};

// Colours are 0x00BBGGRR; 0 counts as unset where the window gives defaults.
struct KaraokeWordsState {
  std::int16_t LyricsLoaded = 0;
  std::vector<std::string> LyricLines;  // as the song's events hold them; shown through the song-text decoder
  std::int16_t LastLineIndex = 0;
  std::int16_t CurrentLineIndex = 0;
  std::vector<LyricEvent> LyricEvents;
  std::int32_t RedrawFromStart = 0;  // -1: the next redraw starts from the first line and event
  std::string LastWord;
  std::int32_t LastWordStart = 0;

  std::uint32_t SungColor = 0;
  std::uint32_t WordsBackColor = 0;
  std::uint32_t CurrentPairColor = 0;
  std::uint32_t PreviewColor = 0;

  std::int32_t SizeMode = 0;
  std::int16_t FullScreen = 0;  // -1 while the window covers the screen
  std::int16_t ScreenWidthPixels = 0;
  std::int16_t ScreenHeightPixels = 0;
  std::int32_t SavedTop = 0;
  std::int32_t SavedLeft = 0;
  std::int32_t SavedWidth = 0;
  std::int32_t SavedHeight = 0;
  std::int16_t WordsWindowOpen = 0;  // -1 from the window's load until it unloads
};

// The program's one state.
KaraokeWordsState& KaraokeWords();

// Writes the primary screen's size in pixels into ScreenWidthPixels and ScreenHeightPixels.
void GetScreenPixels();

}  // namespace karaoke
