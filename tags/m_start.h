#pragma once
// State the two players of the program share: the tag editor's player and the MP3 player
// window. Each stops the other before it plays, and the tag write releases a file from whichever
// of them holds it. Window thread only.

#include <QString>

namespace tags {

// The player states: playing, paused, stopped.
inline const QString kPlaying = QStringLiteral("true");
inline const QString kPaused = QStringLiteral("pause");
inline const QString kStopped = QStringLiteral("false");

struct SharedPlayerState {
  bool LyricsWindowOpen = false;  // the lyrics view is loaded
  bool TagsWindowOpen = false;    // the tag editor is loaded
  QString PlayerFile;             // the MP3 player window's current file
  QString TagsPlayerState = kStopped;
  bool MiniMode = false;  // the MP3 player window shows as its mini player
  int AlbumCount = 0;     // albums of the MP3 player window; its transport acts only when non-zero
  int SelectedAlbum = 0;  // the player's shown album, from 1; 0 for none
  int TotalTracks = 0;    // the play list entries of all the player's albums together
  QString TitleText;      // the player's current title taken from its file name
};

SharedPlayerState& mStart();

}  // namespace tags
