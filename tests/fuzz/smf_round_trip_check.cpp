#include "tests/fuzz/smf_round_trip_check.h"

#include "platform/smf/merged_events.h"
#include "platform/smf/reader.h"
#include "platform/smf/tempo_map.h"
#include "platform/smf/writer.h"

namespace smf_fuzz {

std::string roundTripProblem(std::string_view bytes) {
  const smf::Result<smf::File> file = smf::read(bytes);
  if (!file) return file.error().empty() ? "a failure without a message" : std::string();

  const smf::Result<std::string> written = smf::write(file.value());
  if (!written) return "a file that was read cannot be written: " + written.error();
  const smf::Result<smf::File> reread = smf::read(written.value());
  if (!reread) return "the written file cannot be read: " + reread.error();
  if (!(reread.value() == file.value())) return "the written file reads back different";
  const smf::Result<std::string> rewritten = smf::write(reread.value());
  if (!rewritten || rewritten.value() != written.value()) return "writing the same file twice gives different bytes";

  const smf::TempoMap tempoMap(file.value());
  const std::uint64_t end = smf::endTick(file.value());
  const std::uint64_t endBytes = tempoMap.bytePositionOf(end, 44100);
  if (endBytes < tempoMap.bytePositionOf(end / 2, 44100)) return "a later tick has an earlier byte position";
  // Players refuse longer songs; the positions of those they play are exact.
  if (tempoMap.secondsAt(end) <= smf::TempoMap::MaxSongSeconds && tempoMap.tickAtBytePosition(endBytes, 44100) < end) {
    return "the end's byte position gives an earlier tick";
  }
  const std::vector<smf::TimedEvent> merged = smf::mergedEvents(file.value());
  for (std::size_t i = 1; i < merged.size(); ++i) {
    if (merged[i].tick < merged[i - 1].tick) return "the merged time line goes back in time";
  }
  return {};
}

}  // namespace smf_fuzz
