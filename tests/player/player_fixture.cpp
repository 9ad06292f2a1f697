/*
 * Gives a player test real files, a fresh player window and the gestures of a user. The
 * constructor picks the audio device and clears the shared state before it creates the window; the
 * destructor removes both windows before it clears that state again. A test first calls
 * withPlayList or withLyricSong, which write MP3s into the scratch folder and load them, then
 * clickEntry to start one, and follows playback through waitFor and position.
 */
#include "tests/player/player_fixture.h"

#include "platform/audio/device_choice.h"
#include "tags/frm_lyrics.h"
#include "tags/id3v1_tag.h"
#include "player/frm_mini.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"
#include "tests/support/outside_tools.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace player_test {

void makeMp3(const QString& path, int seconds, const QStringList& lameArguments) {
  // Holds the intermediate WAV and is deleted with it on return, so only the MP3 remains, at path.
  QTemporaryDir scratch;
  const QString wav = scratch.filePath(QStringLiteral("tone.wav"));
  testing_support::runTool(QStringLiteral("sox"),
                           {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                            QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
                            QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440")});
  testing_support::runTool(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} + lameArguments + QStringList{wav, path});
}

void tagMp3(const QString& path, const QString& artist, const QString& album, const QString& lyrics) {
  tags::Id3v1Tag tag;
  tags::setId3v1Text(tag.Artist, artist);
  tags::setId3v1Text(tag.Album, album);
  (void)tags::GetMp3Info(path);
  // An empty string is the success answer. A failed ASSERT leaves this helper but not the test
  // that called it.
  ASSERT_EQ(tags::WriteMp3Tags(path, tag, lyrics), QString());
}

int pixelsNotOf(const QImage& picture, const QRect& area, const QColor& colour) {
  int others = 0;
  // QRect's bottom and right are the last row and column inside the area, hence <= and not <.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) others += picture.pixelColor(x, y) != colour ? 1 : 0;
  }
  return others;
}

PlayerTest::PlayerTest() {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 10.0);
  tags::mStart() = tags::SharedPlayerState{};
  window_ = &player::JukoraWindow();
}

PlayerTest::~PlayerTest() {
  // Asks for the loaded windows instead of using window_, which dangles once a test has closed the
  // player. Deleting null does nothing.
  delete player::LoadedJukora();
  delete player::LoadedMiniPlayer();
  tags::mStart() = tags::SharedPlayerState{};
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
}

player::Jukora& PlayerTest::withPlayList(int seconds) {
  // Rows follow the names and not this order: One is row 0, Three row 1 and Two row 2.
  for (const char* name : {"One.mp3", "Two.mp3", "Three.mp3"}) makeMp3(file(QString::fromLatin1(name)), seconds);
  window_->Fill_Play_List(folder_.path());
  return *window_;
}

tags::frmLyrics& PlayerTest::withLyricSong(int seconds, const QString& lyrics) {
  makeMp3(file(QStringLiteral("Song.mp3")), seconds);
  tagMp3(file(QStringLiteral("Song.mp3")), {}, {}, lyrics);
  window_->Fill_Play_List(folder_.path());
  tags::mStart().LyricsWindowOpen = true;
  return tags::LyricsView(window_);
}

void PlayerTest::clickEntry(int row) {
  QListWidget* list = window_->ListaRep;
  // The rectangle is in viewport coordinates, so the click goes to the viewport too. The row must
  // exist.
  const QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

bool PlayerTest::waitFor(const std::function<bool()>& ready) { return QTest::qWaitFor(ready, 60000); }

// With no file loaded the answer is -1, so a wait for position() >= 0 or more simply goes on.
double PlayerTest::position() const { return window_->PlayerPos ? window_->PlayerPos->CurrentPosition() : -1; }

}  // namespace player_test
