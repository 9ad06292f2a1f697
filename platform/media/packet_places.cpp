#include "platform/media/packet_places.h"

#include <algorithm>

namespace media {

void PacketPlaces::add(const AVPacket& packet, std::int64_t place) {
  if (packet.pos < 0 || packet.pts == AV_NOPTS_VALUE) return;
  // A damaged file may go back; its packets out of order find no place and keep their stamps.
  if (!packets_.empty() && packet.pos < packets_.back().position) return;
  packets_.push_back({packet.pos, packet.pts, place});
}

std::optional<std::int64_t> PacketPlaces::placeOf(std::int64_t position) const {
  const auto after = std::ranges::upper_bound(packets_, position, {}, &Packet::position);
  if (after == packets_.begin()) return std::nullopt;
  const auto at = std::prev(after);
  const auto shared = [&](std::vector<Packet>::const_iterator packet) {
    return (packet != packets_.begin() && std::prev(packet)->position == packet->position) ||
           (std::next(packet) != packets_.end() && std::next(packet)->position == packet->position);
  };
  if (shared(at)) return std::nullopt;
  if (at->position == position) return at->place;
  // A reader of fixed-size blocks (WAV) that seeks to a block cuts its packets from there: a packet
  // between two known ones holds its audio in proportion to its bytes.
  if (after == packets_.end() || shared(after)) return std::nullopt;
  return at->place + av_rescale(position - at->position, after->place - at->place, after->position - at->position);
}

std::optional<std::int64_t> PacketPlaces::stampAtOrBefore(std::int64_t place) const {
  const auto after = std::ranges::partition_point(packets_, [&](const Packet& each) { return each.place <= place; });
  if (after == packets_.begin()) return std::nullopt;
  return std::prev(after)->stamp;
}

}  // namespace media
