// The random orders: the shown album shuffled, and random tracks of all albums, each track once
// before any plays again.

#include "player/shuffle_order.h"
#include "tags/m_start.h"
#include "tests/player/album_fixture.h"
#include "tests/support/outside_tools.h"

#include <QListWidget>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

namespace player_test {
namespace {

using player::AlbumTrack;
using tags::kPlaying;
using tags::kStopped;

// Takes its argument by value, so the caller's vector keeps the order it was played in.
std::vector<int> sorted(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// The indices a full order must contain: upTo(4) is 0, 1, 2, 3 and upTo(0) is empty. Comparing it
// with a sorted order finds missing, doubled and foreign indices at once.
std::vector<int> upTo(int count) {
  std::vector<int> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST(ShuffledOrderTest, EveryIndexOnceWithTheAskedOneFirst) {
  // A fixed seed makes a failure repeat on the next run.
  std::mt19937 random(7);
  // A first of -1, or of 9 among 6, names no index and leaves the beginning open. The count of 0
  // must give an empty order, and 199 of 200 checks the last valid index.
  const struct {
    int count;
    int first;
  } cases[] = {{0, -1}, {1, -1}, {1, 0}, {6, 3}, {6, -1}, {6, 9}, {200, 199}};
  for (const auto& c : cases) {
    const std::vector<int> order = player::shuffledOrder(c.count, c.first, random);
    EXPECT_EQ(sorted(order), upTo(c.count)) << c.count << " " << c.first;
    // Also keeps front() away from the empty order, where calling it is undefined.
    if (c.first >= 0 && c.first < c.count) {
      EXPECT_EQ(order.front(), c.first) << c.count;
    }
  }
}

// Albums count from 1 and tracks from 0. The sizes 3, 0, 5 and 1 make 9 tracks, and album 2 is
// empty, so drawing it would fail the upper limit: no track from 0 up is below 0.
TEST(AlbumTrackDrawTest, EachRoundPlaysEveryTrackOnceAndDoesNotBeginWithTheTrackBefore) {
  const std::vector<int> tracksPerAlbum{3, 0, 5, 1};
  player::AlbumTrackDraw draw;
  draw.setAlbums(tracksPerAlbum);
  ASSERT_EQ(draw.trackCount(), 9);
  std::mt19937 random(11);
  std::optional<AlbumTrack> last;
  for (int round = 0; round < 20; ++round) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 9; ++i) {
      const std::optional<AlbumTrack> track = draw.draw(random, last);
      ASSERT_TRUE(track);
      ASSERT_GE(track->album, 1);
      ASSERT_LE(track->album, 4);
      EXPECT_GE(track->track, 0);
      EXPECT_LT(track->track, tracksPerAlbum[static_cast<std::size_t>(track->album - 1)]);
      // Only the first draw of a round can repeat the track before it without doubling one inside
      // the round. last is kept across rounds for this check.
      if (i == 0 && last) {
        EXPECT_NE(*track, *last) << round;
      }
      seen.emplace(track->album, track->track);
      last = track;
    }
    // The set drops doubles, so 9 members after 9 draws means that no track came twice and none
    // was left out.
    EXPECT_EQ(seen.size(), 9U) << round;
  }
}

TEST(AlbumTrackDrawTest, TracksOutsideTheAlbumsAreNotEnteredAndNoTrackGivesNone) {
  std::mt19937 random(3);
  player::AlbumTrackDraw draw;
  draw.setAlbums({});
  EXPECT_FALSE(draw.draw(random, std::nullopt));
  // Albums that exist but are empty give nothing, just like no albums at all, even when a track
  // before is named.
  draw.setAlbums({0, 0});
  EXPECT_FALSE(draw.draw(random, AlbumTrack{1, 0}));

  draw.setAlbums({2});
  // With one album of 2 tracks these miss on each side: album 0, album 2, track 2 and track -1.
  // None may count as played.
  for (const AlbumTrack outside : {AlbumTrack{0, 0}, AlbumTrack{2, 0}, AlbumTrack{1, 2}, AlbumTrack{1, -1}}) {
    draw.markPlayed(outside);
    EXPECT_TRUE(draw.nonePlayed());
  }
  // One of two tracks is now played, so the next draw has no choice but track 0. That ends the
  // round, and the new one may not begin with track 0, which leaves track 1.
  draw.markPlayed({1, 1});
  EXPECT_EQ(draw.draw(random, AlbumTrack{1, 1}), (AlbumTrack{1, 0}));
  EXPECT_EQ(draw.draw(random, AlbumTrack{1, 0}), (AlbumTrack{1, 1}));  // a new round, not on the last track

  draw.setAlbums({1});
  // With a single track the rule against repeating has to give way, or there would be nothing to
  // draw.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(draw.draw(random, AlbumTrack{1, 0}), (AlbumTrack{1, 0}));
}

class RandomOrderTest : public AlbumTest {
 protected:
  // The entry playing now, checked to be the file the player holds.
  int playingEntry() {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. The -1 below
    // stands for no current entry and matches no real row.
    EXPECT_EQ(window_->PlayerIsPlaying, kPlaying);
    const QListWidgetItem* item = window_->ListaRep->currentItem();
    if (item == nullptr) return -1;
    EXPECT_EQ(tags::mStart().PlayerFile, window_->ListaRepPath + QLatin1Char('/') + item->text());
    return entry();
  }
  // The argument decides the kind of order: "Album" walks a shuffle of the shown album, "Albums"
  // draws from the tracks of all loaded albums. Each call moves one step.
  void shuffle() { window_->Randomize_Order(QStringLiteral("Album")); }
  void randomTrack() { window_->Randomize_Order(QStringLiteral("Albums")); }
};

TEST_F(RandomOrderTest, TheShuffledAlbumPlaysEachTrackOnceThenStops) {
  window_->Load_Albums(makeAlbum(QStringLiteral("Four"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3"),
                                                          QStringLiteral("3.mp3"), QStringLiteral("4.mp3")}));
  std::vector<int> played;
  for (int i = 0; i < 4; ++i) {
    shuffle();
    played.push_back(playingEntry());
  }
  EXPECT_EQ(sorted(played), upTo(4));
  // Twice, because the call after the end must neither start a new order nor leave one behind for
  // the call that follows.
  for (int i = 0; i < 2; ++i) {
    shuffle();  // the album is finished
    EXPECT_EQ(window_->PlayerIsPlaying, kStopped);
  }
}

TEST_F(RandomOrderTest, ShufflingWhileATrackPlaysKeepsItPlayingAndFirst) {
  window_->Load_Albums(makeAlbum(QStringLiteral("Four"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3"),
                                                          QStringLiteral("3.mp3"), QStringLiteral("4.mp3")}));
  clickEntry(2);
  // This copy keeps the old graph alive, so a newly built one cannot turn up at the same address.
  // Equal pointers below therefore mean that the track was not reloaded.
  const auto graph = window_->PlayerPos;
  shuffle();
  EXPECT_EQ(window_->PlayerPos, graph);
  EXPECT_EQ(playingEntry(), 2);
  // Entry 2 is counted already, since the first shuffle only built the order around it. Three more
  // calls finish the four.
  std::vector<int> played{2};
  for (int i = 0; i < 3; ++i) {
    shuffle();
    played.push_back(playingEntry());
  }
  EXPECT_EQ(sorted(played), upTo(4));
}

// A takes two calls and the third moves on to B, which starts plainly at entry 0. The fourth call
// shuffles B around that playing track without restarting it, two more play the rest, and the
// seventh wraps round to album 1.
TEST_F(RandomOrderTest, AFinishedAlbumGoesOnToTheNextWhichGetsAnOrderOfItsOwn) {
  makeAlbum(QStringLiteral("A"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3")});
  makeAlbum(QStringLiteral("B"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3"), QStringLiteral("3.mp3")});
  window_->Load_Albums(folder_.path());
  shuffle();
  shuffle();
  shuffle();  // A is finished
  EXPECT_EQ(shownAlbum(), 2);
  EXPECT_EQ(playingEntry(), 0);
  const auto graph = window_->PlayerPos;
  shuffle();  // B's order begins with the track playing
  EXPECT_EQ(window_->PlayerPos, graph);
  std::vector<int> played{0};
  for (int i = 0; i < 2; ++i) {
    shuffle();
    played.push_back(playingEntry());
  }
  EXPECT_EQ(sorted(played), upTo(3));
  shuffle();
  EXPECT_EQ(shownAlbum(), 1);
}

TEST_F(RandomOrderTest, AnEmptyPlayListShufflesToNothing) {
  window_->Fill_Play_List(makeAlbum(QStringLiteral("Empty"), {}));
  // The second pass shows that neither order keeps something from the first that would then be
  // played.
  for (int i = 0; i < 2; ++i) {
    shuffle();
    randomTrack();
    EXPECT_EQ(entry(), -1);
    EXPECT_EQ(window_->PlayerIsPlaying, kStopped);
  }
}

TEST_F(RandomOrderTest, RandomTracksPlayEveryTrackOfEveryAlbumOnceARound) {
  const QString a = makeAlbum(QStringLiteral("A"), {QStringLiteral("1.mp3")});
  // Puts a WAV next to A's MP3, so a round has to cover both kinds of file. A then has entries 0
  // and 1, and with B's three the total is 5.
  testing_support::runTool(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                                   QStringLiteral("-c"), QStringLiteral("2"), a + QStringLiteral("/2.wav"),
                                                   QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"),
                                                   QStringLiteral("330")});
  makeAlbum(QStringLiteral("B"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3"), QStringLiteral("3.mp3")});
  window_->Load_Albums(folder_.path());
  ASSERT_EQ(tags::mStart().TotalTracks, 5);
  std::pair<int, int> last;
  for (int round = 0; round < 3; ++round) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 5; ++i) {
      randomTrack();
      const std::pair<int, int> track{shownAlbum(), playingEntry()};
      // The very first draw has no track before it, so the comparison starts with round 1.
      if (i == 0 && round > 0) {
        EXPECT_NE(track, last);
      }
      seen.insert(track);
      last = track;
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}})) << round;
  }
}

// Two tracks leave no room for chance, so exact entries can be expected. Entry 1 is counted by the
// first call, entry 0 is the one left, and the next round may not begin with 0.
TEST_F(RandomOrderTest, RandomTracksBegunWhileATrackPlaysCountItAsPlayed) {
  makeAlbum(QStringLiteral("A"), {QStringLiteral("1.mp3"), QStringLiteral("2.mp3")});
  window_->Load_Albums(folder_.path());
  clickEntry(1);
  const auto graph = window_->PlayerPos;
  randomTrack();
  EXPECT_EQ(window_->PlayerPos, graph);
  EXPECT_EQ(playingEntry(), 1);
  randomTrack();
  EXPECT_EQ(playingEntry(), 0);
  randomTrack();  // a new round, which does not begin with the track that just played
  EXPECT_EQ(playingEntry(), 1);
}

}  // namespace
}  // namespace player_test
