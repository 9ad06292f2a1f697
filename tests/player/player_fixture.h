#pragma once
// The player window on a folder of MP3s made by lame from generated tones, played on the silent
// device faster than real time, with the scripted dialog service.

#include "player/jukora.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_paths.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace tags {
class frmLyrics;
}

namespace player_test {

// An MP3 of seconds of a tone, made by lame with its arguments (128 kbit/s constant by default).
void makeMp3(const QString& path, int seconds, const QStringList& lameArguments = {QStringLiteral("-b"), QStringLiteral("128")});
// Ends an MP3 with an ID3v1 tag of artist and album and a Lyrics3 block holding lyrics.
void tagMp3(const QString& path, const QString& artist, const QString& album, const QString& lyrics);

// How many pixels of an area of a picture are not of the colour.
int pixelsNotOf(const QImage& picture, const QRect& area, const QColor& colour);

class PlayerTest : public testing::Test {
 protected:
  PlayerTest();
  ~PlayerTest() override;

  // Three MP3s "One", "Two", "Three" of seconds each, the window's play list filled from them.
  player::Jukora& withPlayList(int seconds = 4);
  // One MP3 "Song" of seconds whose Lyrics3 block holds lyrics, as the play list, with the lyrics
  // view open.
  tags::frmLyrics& withLyricSong(int seconds, const QString& lyrics);
  // Clicks a play list entry as a user does.
  void clickEntry(int row);
  // Runs the window's events until ready() holds; false when it does not within a minute.
  static bool waitFor(const std::function<bool()>& ready);
  double position() const;
  QString file(const QString& name) const { return folder_.file(name); }

  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
  player::Jukora* window_ = nullptr;
};

}  // namespace player_test
