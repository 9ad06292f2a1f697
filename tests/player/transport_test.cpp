// The player's transport driven as a user drives it: play list clicks and keys.

#include "tags/convert_time.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace player_test {
namespace {

using tags::kPaused;
using tags::kPlaying;
using tags::kStopped;

TEST_F(PlayerTest, WithoutAnAlbumPlayPauseAndStopChangeNothing) {
  player::Jukora& window = withPlayList();
  tags::mStart().AlbumCount = 0;
  for (const QString& state : {kStopped, kPlaying, kPaused}) {
    window.PlayerIsPlaying = state;
    window.Play();
    window.Pause_Play();
    window.Stop_Player();
    EXPECT_EQ(window.PlayerIsPlaying, state);
    EXPECT_FALSE(window.PlayerPos);
  }
}

TEST_F(PlayerTest, AListClickPlaysTheClickedFileAndShowsItsPlace) {
  player::Jukora& window = withPlayList();
  EXPECT_EQ(window.PlayerIsPlaying, kStopped);
  clickEntry(1);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_EQ(tags::mStart().PlayerFile, file(QStringLiteral("Three.mp3")));  // the list is in name order
  EXPECT_EQ(window.lblTrackRep->text(), QStringLiteral("Track 2 of 3"));
  EXPECT_EQ(window.lblDuracion->text(), QStringLiteral("00:04"));
  ASSERT_TRUE(waitFor([&] { return position() >= 1; }));
  QTest::keyClick(&window, Qt::Key_V);
  EXPECT_EQ(window.PlayerIsPlaying, kStopped);
  EXPECT_FALSE(window.PlayerPos);
  EXPECT_EQ(window.lblTiempoT->text(), QStringLiteral("00:00"));
  EXPECT_EQ(window.positionKnobLeft(), 0);
}

TEST_F(PlayerTest, PlayResumesAPausedFileAndRestartsAPlayingOne) {
  player::Jukora& window = withPlayList(20);
  clickEntry(0);
  ASSERT_TRUE(waitFor([&] { return position() >= 3; }));
  QTest::keyClick(&window, Qt::Key_C);
  EXPECT_EQ(window.PlayerIsPlaying, kPaused);
  const double pausedAt = position();
  QTest::keyClick(&window, Qt::Key_X);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_GE(position(), pausedAt);
  QTest::keyClick(&window, Qt::Key_X);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_LT(position(), 1);
  ASSERT_TRUE(waitFor([&] { return position() >= 3; }));
  QTest::keyClick(&window, Qt::Key_C);
  clickEntry(0);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_LT(position(), 1);
}

TEST_F(PlayerTest, AFileThatCannotPlayLeavesThePlayerStopped) {
  player::Jukora& window = withPlayList();
  QFile broken(file(QStringLiteral("Broken.mp3")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not audio at all");
  broken.close();
  window.Fill_Play_List(folder_.path());
  clickEntry(0);
  EXPECT_EQ(window.PlayerIsPlaying, kStopped);
  EXPECT_FALSE(window.PlayerPos);
}

TEST_F(PlayerTest, TheEndOfTheLastEntryStopsUnlessRepeatIsOn) {
  player::Jukora& window = withPlayList(2);
  clickEntry(2);
  ASSERT_TRUE(waitFor([&] { return window.PlayerIsPlaying == kStopped; }));
  EXPECT_EQ(window.ListaRep->currentRow(), 2);
  EXPECT_FALSE(window.PlayerPos);

  QTest::keyClick(&window, Qt::Key_R);
  clickEntry(2);
  ASSERT_TRUE(waitFor([&] { return position() >= 1.5; }));
  ASSERT_TRUE(waitFor([&] { return position() >= 0 && position() < 1; }));
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_EQ(window.ListaRep->currentRow(), 2);
}

TEST_F(PlayerTest, AnEntryEndingBeforeTheLastStartsTheNext) {
  player::Jukora& window = withPlayList(2);
  clickEntry(0);
  ASSERT_TRUE(waitFor([&] { return window.ListaRep->currentRow() == 1; }));
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  EXPECT_EQ(window.lblTrackRep->text(), QStringLiteral("Track 2 of 3"));
}

TEST_F(PlayerTest, TrackKeysStepThroughTheList) {
  player::Jukora& window = withPlayList();
  clickEntry(1);
  QTest::keyClick(&window, Qt::Key_B);
  EXPECT_EQ(window.ListaRep->currentRow(), 2);
  QTest::keyClick(&window, Qt::Key_Z);
  QTest::keyClick(&window, Qt::Key_Z);
  EXPECT_EQ(window.ListaRep->currentRow(), 0);
  QTest::keyClick(&window, Qt::Key_Z);
  EXPECT_EQ(window.ListaRep->currentRow(), 0);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
  clickEntry(2);
  QTest::keyClick(&window, Qt::Key_B);
  EXPECT_EQ(window.PlayerIsPlaying, kStopped);
  QTest::keyClick(&window, Qt::Key_R);
  clickEntry(2);
  QTest::keyClick(&window, Qt::Key_B);
  EXPECT_EQ(window.ListaRep->currentRow(), 0);
  EXPECT_EQ(window.PlayerIsPlaying, kPlaying);
}

TEST_F(PlayerTest, MuteSilencesThePlayingFileAndUnmuteRestoresItsVolume) {
  player::Jukora& window = withPlayList();
  window.Ajust_Volume(44);
  clickEntry(0);
  const auto audio = std::dynamic_pointer_cast<media::IBasicAudio>(window.PlayerPos);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->Volume(), -2450);
  QTest::keyClick(&window, Qt::Key_S);
  EXPECT_EQ(audio->Volume(), media::kSilentVolume);
  QTest::keyClick(&window, Qt::Key_S);
  EXPECT_EQ(audio->Volume(), -2450);
}

TEST_F(PlayerTest, VolumeFollowsTheKnobWithinItsTrack) {
  player::Jukora& window = withPlayList();
  clickEntry(0);
  const auto audio = std::dynamic_pointer_cast<media::IBasicAudio>(window.PlayerPos);
  ASSERT_TRUE(audio);
  const struct {
    std::int16_t asked;
    int top;
    int volume;
  } cases[] = {{-10, 0, 0}, {200, 89, -5000}, {44, 44, -2450}};
  for (const auto& c : cases) {
    window.Ajust_Volume(c.asked);
    EXPECT_EQ(window.volumeKnobTop(), c.top) << c.asked;
    EXPECT_EQ(window.VolumeNActuaL, c.volume) << c.asked;
    EXPECT_EQ(audio->Volume(), c.volume) << c.asked;
  }
  QTest::keyClicks(&window, QStringLiteral("-"));
  EXPECT_EQ(window.volumeKnobTop(), 46);
  QTest::keyClicks(&window, QStringLiteral("++"));
  EXPECT_EQ(window.volumeKnobTop(), 42);
}

TEST(ConvertTimeTest, HoursAppearFromOneHourOn) {
  EXPECT_EQ(player::Jukora::Convert_Time(59), QStringLiteral("00:59"));
  EXPECT_EQ(player::Jukora::Convert_Time(3600), QStringLiteral("01:00:00"));
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

TEST_F(PlayerTest, ClosingTheWindowStopsItAndAsksTheProgramWindowToClose) {
  QWidget program;
  program.show();
  delete player::LoadedJukora();
  window_ = &player::JukoraWindow(&program);
  player::Jukora& window = withPlayList();
  clickEntry(0);
  const std::weak_ptr<media::IMediaPosition> graph = window.PlayerPos;
  window.close();
  EXPECT_FALSE(program.isVisible());
  EXPECT_TRUE(graph.expired());
  EXPECT_EQ(window.PlayerIsPlaying, tags::kStopped);
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

TEST_F(PlayerTest, TheTagEditorsFirstCallMakesTheWindowItReaches) {
  delete player::LoadedJukora();
  EXPECT_EQ(tags::Jukora().PlayerState(), tags::kStopped);  // the empty player
  tags::setMp3PlayerWindowMaker([]() -> tags::Mp3PlayerWindow& { return player::JukoraWindow(); });
  tags::Mp3PlayerWindow& reached = tags::Jukora();
  tags::setMp3PlayerWindowMaker({});
  ASSERT_NE(player::LoadedJukora(), nullptr);
  EXPECT_EQ(&reached, static_cast<tags::Mp3PlayerWindow*>(player::LoadedJukora()));
  EXPECT_EQ(&tags::Jukora(), &reached);
}

}  // namespace
}  // namespace player_test
