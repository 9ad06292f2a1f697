#include "platform/media/packet_places.h"

#include "platform/media/opus_packet.h"

#include <algorithm>

namespace media {

void PacketPlaces::add(const AVPacket& packet, std::int64_t place) {
  const std::int64_t samplesBefore = samplesCounted_;
  if (countsSamples_) samplesCounted_ += opusPacketSamples(packet);
  if (packet.pos < 0 || packet.pts == AV_NOPTS_VALUE) return;
  // A damaged file may go back; its packets out of order find no place and keep their stamps.
  if (!packets_.empty() && packet.pos < packets_.back().position) return;
  packets_.push_back({packet.pos, packet.size, packet.pts, place, samplesBefore});
}

std::optional<std::int64_t> PacketPlaces::placeOf(const AVPacket& packet) {
  lastFound_.reset();
  if (next_ && *next_ < packets_.size() && packets_[*next_].position == packet.pos &&
      packets_[*next_].size == packet.size) {
    lastFound_ = (*next_)++;
    return packets_[*lastFound_].place;
  }
  next_.reset();
  // Two searches rather than equal_range: clang 14 cannot build the subrange it returns from
  // this standard library.
  const auto first = std::ranges::lower_bound(packets_, packet.pos, {}, &Packet::position);
  const auto last = std::ranges::upper_bound(first, packets_.end(), packet.pos, {}, &Packet::position);
  if (last - first > 1) {
    lastFound_ = firstAfterSeek(first, packet.size);
    if (!lastFound_) return std::nullopt;
    next_ = *lastFound_ + 1;
    return packets_[*lastFound_].place;
  }
  if (first != last) {
    lastFound_ = static_cast<std::size_t>(first - packets_.begin());
    return first->place;
  }
  return proportionalPlace(last, packet.pos);
}

std::optional<std::int64_t> PacketPlaces::samplesBeforeLastFound() const {
  if (!countsSamples_ || !lastFound_) return std::nullopt;
  return packets_[*lastFound_].samplesBefore;
}

// A reader that seeks to a page gives its packets from the first that starts there: the page's
// first, or its second where the first began on the page before. The size tells which, unless the
// two have the same size.
std::optional<std::size_t> PacketPlaces::firstAfterSeek(Iterator first, std::int64_t size) const {
  const auto ofSize = [&](const Packet& each) { return each.size == size; };
  const Iterator second = std::next(first);  // there are at least two
  const Iterator found = ofSize(*first) ? first : second;
  if (!ofSize(*found) || (found == first && ofSize(*second))) return std::nullopt;
  return static_cast<std::size_t>(found - packets_.begin());
}

// A reader of fixed-size blocks (WAV) that seeks to a block cuts its packets from there: a packet
// between two known ones, each alone at its position, holds its audio in proportion to its bytes.
std::optional<std::int64_t> PacketPlaces::proportionalPlace(Iterator after, std::int64_t position) const {
  if (after == packets_.begin() || after == packets_.end()) return std::nullopt;
  const Iterator before = std::prev(after);
  const bool shared = (before != packets_.begin() && std::prev(before)->position == before->position) ||
                      (std::next(after) != packets_.end() && std::next(after)->position == after->position);
  if (shared) return std::nullopt;
  return before->place +
         av_rescale(position - before->position, after->place - before->place, after->position - before->position);
}

std::optional<std::int64_t> PacketPlaces::stampAtOrBefore(std::int64_t place) const {
  const auto after = std::ranges::partition_point(packets_, [&](const Packet& each) { return each.place <= place; });
  if (after == packets_.begin()) return std::nullopt;
  return std::prev(after)->stamp;
}

}  // namespace media
