#pragma once
// Where each packet of a stream stands, as a read from the start of the file places it. After a
// seek some readers stamp packets from a byte rate (ADPCM in WAV), from durations rounded to their
// clock (AC-3 in 1/90000 s), or count a page's packets back from a page end they misjudge (Ogg);
// the stamps drift from the samples. A packet found again by its byte position, and among the
// packets of a page by its size, takes the place a decode from the start gives it.

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

class PacketPlaces {
 public:
  // Packets of a codec whose packets tell their own sample counts (Opus) are also counted in samples.
  explicit PacketPlaces(AVCodecID codec = AV_CODEC_ID_NONE) : countsSamples_(codec == AV_CODEC_ID_OPUS) {}

  // The next packet in file order: its byte position, size, the reader's stamp and the stream time
  // at which its audio stands.
  void add(const AVPacket& packet, std::int64_t place);

  // The reader starts somewhere else: the next packet is looked up afresh.
  void restart() { next_.reset(); }

  // The place of the next packet the reader gives. A packet of its own at its byte position, or
  // between two known ones in proportion to its bytes, is placed by its position. Where several
  // share a position (Ogg pages, ASF packets), the first after a restart is told by its size from
  // the packet it might be instead, and those after it follow in order; none where the size tells
  // nothing (packets of one size), and the reader's stamps place them.
  std::optional<std::int64_t> placeOf(const AVPacket& packet);

  // How many samples, at the codec's own rate, the packets before the one placeOf last found hold:
  // where that packet stands exactly, where stamps round. None where they are not counted.
  std::optional<std::int64_t> samplesBeforeLastFound() const;

  // The reader's stamp of the last packet placed at or before the place, to seek to: there the
  // reader's stamps, however they drift, find it. None before the first packet.
  std::optional<std::int64_t> stampAtOrBefore(std::int64_t place) const;

 private:
  struct Packet {
    std::int64_t position;
    std::int64_t size;
    std::int64_t stamp;
    std::int64_t place;
    std::int64_t samplesBefore;
  };
  using Iterator = std::vector<Packet>::const_iterator;

  // Which of the packets sharing a position a reader starts with after a seek.
  std::optional<std::size_t> firstAfterSeek(Iterator first, std::int64_t size) const;
  std::optional<std::int64_t> proportionalPlace(Iterator after, std::int64_t position) const;

  std::vector<Packet> packets_;  // positions ascending, where the reader gives them
  // The packet expected next from the reader: the one behind the last found by its size.
  std::optional<std::size_t> next_;
  std::optional<std::size_t> lastFound_;
  bool countsSamples_;
  std::int64_t samplesCounted_ = 0;
};

}  // namespace media
