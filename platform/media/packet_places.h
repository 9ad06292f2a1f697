#pragma once
// Where each packet of a stream stands, as a read from the start of the file places it. After a
// seek some readers stamp packets from a byte rate (ADPCM in WAV) or from durations rounded to
// their clock (AC-3 in 1/90000 s), and the stamps drift from the samples; a packet found again by
// its byte position takes the place a decode from the start gives it.

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

class PacketPlaces {
 public:
  // The next packet in file order: its byte position, the reader's stamp and the stream time at
  // which its audio stands.
  void add(const AVPacket& packet, std::int64_t place);

  // The place of the packet at the byte position, or in proportion between the known packets
  // around it; none where several packets share a position (Ogg pages, ASF packets), which their
  // own stamps place.
  std::optional<std::int64_t> placeOf(std::int64_t position) const;

  // The reader's stamp of the last packet placed at or before the place, to seek to: there the
  // reader's stamps, however they drift, find it. None before the first packet.
  std::optional<std::int64_t> stampAtOrBefore(std::int64_t place) const;

 private:
  struct Packet {
    std::int64_t position;
    std::int64_t stamp;
    std::int64_t place;
  };
  std::vector<Packet> packets_;  // positions ascending, where the reader gives them
};

}  // namespace media
