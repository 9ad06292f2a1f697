#include "player/shuffle_order.h"

#include <algorithm>
#include <numeric>

namespace player {

std::vector<int> shuffledOrder(int count, int first, std::mt19937& random) {
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  if (order.empty()) return order;
  std::iota(order.begin(), order.end(), 0);
  if (first < 0 || first >= count) first = std::uniform_int_distribution<int>(0, count - 1)(random);
  std::swap(order[0], order[static_cast<std::size_t>(first)]);
  std::shuffle(order.begin() + 1, order.end(), random);
  return order;
}

void AlbumTrackDraw::setAlbums(const std::vector<int>& tracksPerAlbum) {
  albumStarts_.clear();
  int tracks = 0;
  for (const int count : tracksPerAlbum) {
    albumStarts_.push_back(tracks);
    tracks += std::max(count, 0);
  }
  albumStarts_.push_back(tracks);
  played_.assign(static_cast<std::size_t>(tracks), false);
  playedCount_ = 0;
}

std::optional<int> AlbumTrackDraw::numberOf(AlbumTrack track) const {
  const auto albums = static_cast<int>(albumStarts_.size()) - 1;
  if (track.album < 1 || track.album > albums) return std::nullopt;
  const int number = albumStarts_[static_cast<std::size_t>(track.album - 1)] + track.track;
  if (track.track < 0 || number >= albumStarts_[static_cast<std::size_t>(track.album)]) return std::nullopt;
  return number;
}

AlbumTrack AlbumTrackDraw::trackAt(int number) const {
  const auto next = std::upper_bound(albumStarts_.begin(), albumStarts_.end(), number);
  const auto album = static_cast<int>(next - albumStarts_.begin());
  return {album, number - albumStarts_[static_cast<std::size_t>(album - 1)]};
}

void AlbumTrackDraw::markPlayed(AlbumTrack track) {
  const std::optional<int> number = numberOf(track);
  if (!number || played_[static_cast<std::size_t>(*number)]) return;
  played_[static_cast<std::size_t>(*number)] = true;
  ++playedCount_;
}

void AlbumTrackDraw::forget() {
  std::fill(played_.begin(), played_.end(), false);
  playedCount_ = 0;
}

std::optional<AlbumTrack> AlbumTrackDraw::draw(std::mt19937& random, std::optional<AlbumTrack> last) {
  if (played_.empty()) return std::nullopt;
  std::optional<int> avoided;
  if (playedCount_ == trackCount()) {
    forget();
    // The new round does not begin with the track that ended the old one; it comes later.
    if (trackCount() > 1 && last) avoided = numberOf(*last);
  }
  const int candidates = trackCount() - playedCount_ - (avoided ? 1 : 0);
  int pick = std::uniform_int_distribution<int>(0, candidates - 1)(random);
  int number = 0;
  for (;; ++number) {
    if (!played_[static_cast<std::size_t>(number)] && number != avoided && pick-- == 0) break;
  }
  played_[static_cast<std::size_t>(number)] = true;
  ++playedCount_;
  return trackAt(number);
}

}  // namespace player
