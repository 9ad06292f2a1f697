#pragma once
// The player's random orders: one album's play list shuffled, and random tracks across all
// albums, each track once before any plays again. One generator, seeded once, makes every draw:
// a draw never waits for the clock to change and never has to be repeated.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace player {

// Every index 0 .. count - 1 once, `first` at the front (a random one when first is outside).
std::vector<int> shuffledOrder(int count, int first, std::mt19937& random);

// A track of an album: the album's number from 1 and the track's index in its play list.
struct AlbumTrack {
  int album = 0;
  int track = 0;
  bool operator==(const AlbumTrack&) const = default;
};

// The tracks of all albums played in the current round of the random-album mode.
class AlbumTrackDraw {
 public:
  // tracksPerAlbum[k - 1]: the play list entries of album k. Forgets what was played.
  void setAlbums(const std::vector<int>& tracksPerAlbum);
  int trackCount() const { return static_cast<int>(played_.size()); }
  bool nonePlayed() const { return playedCount_ == 0; }
  // Enters a track as played in this round; one outside the albums is ignored.
  void markPlayed(AlbumTrack track);
  // A track not yet played in this round, entered as played. Once every track has played a new
  // round starts, and its first track differs from `last` while there is another. None only when
  // the albums hold no track.
  std::optional<AlbumTrack> draw(std::mt19937& random, std::optional<AlbumTrack> last);

 private:
  std::optional<int> numberOf(AlbumTrack track) const;
  AlbumTrack trackAt(int number) const;
  void forget();

  std::vector<int> albumStarts_;  // the number of each album's first track, counting all albums' tracks
  std::vector<bool> played_;      // by track number
  int playedCount_ = 0;
};

// The window's random-order state.
struct RandomPlay {
  std::mt19937 generator{std::random_device{}()};
  std::vector<int> ShuffleOrder;  // play list indices of the shuffled album in playing order
  bool ShuffleReady = false;
  int ShufflePos = 0;       // position in ShuffleOrder of the track now playing
  int ShuffledAlbum = 0;    // the album ShuffleOrder was made for
  AlbumTrackDraw PlayedHistory;
};

}  // namespace player
