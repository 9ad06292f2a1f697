#include "platform/smf/writer.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace smf {
namespace {

// Thrown inside the writer only; write() turns it into a Failure.
struct Unwritable {
  std::string message;
};

void appendBigEndian(std::string& out, std::uint32_t value, int length) {
  for (int shift = 8 * (length - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// Values up to MaxVariableLength, in at most four bytes.
void appendVariableLength(std::string& out, std::uint32_t value) {
  int shift = 21;
  while (shift > 0 && (value >> shift) == 0) shift -= 7;
  for (; shift > 0; shift -= 7) out.push_back(static_cast<char>(0x80 | ((value >> shift) & 0x7F)));
  out.push_back(static_cast<char>(value & 0x7F));
}

void appendByte(std::string& out, std::uint8_t value) { out.push_back(static_cast<char>(value)); }

void appendChunk(std::string& out, std::string_view id, std::string_view body) {
  if (body.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw Unwritable{"a chunk " + std::string(id) + " is longer than 4 GB"};
  }
  out.append(id);
  appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  out.append(body);
}

// Meta and system-exclusive events end running status, so a status byte is left out only
// right after a channel event of the same status.
void appendEvent(std::string& out, const Event& event, std::uint8_t& runningStatus) {
  appendVariableLength(out, event.delta);
  if (event.isChannel()) {
    if (!event.runningStatus || event.status != runningStatus) appendByte(out, event.status);
    runningStatus = event.status;
    appendByte(out, event.data1);
    if (channelDataLength(event.status) == 2) appendByte(out, event.data2);
    return;
  }
  runningStatus = 0;
  appendByte(out, event.status);
  if (event.isMeta()) appendByte(out, event.data1);
  appendVariableLength(out, static_cast<std::uint32_t>(event.bytes.size()));
  out.append(event.bytes);
}

void appendTrack(std::string& out, std::string& body, const Track& track, std::size_t trackIndex) {
  body.clear();
  std::uint8_t runningStatus = 0;
  for (std::size_t i = 0; i < track.events.size(); ++i) {
    const Event& event = track.events[i];
    if (const std::string problem = whyInvalid(event); !problem.empty()) {
      throw Unwritable{"track " + std::to_string(trackIndex + 1) + ", event " + std::to_string(i + 1) + ": " + problem};
    }
    appendEvent(body, event, runningStatus);
  }
  appendChunk(out, "MTrk", body);
}

void appendForeignChunks(std::string& out, const File& file, std::size_t& next, std::size_t beforeTrack) {
  for (; next < file.foreignChunks.size() && file.foreignChunks[next].beforeTrack <= beforeTrack; ++next) {
    const ForeignChunk& chunk = file.foreignChunks[next];
    appendChunk(out, std::string_view(chunk.id.data(), chunk.id.size()), chunk.bytes);
  }
}

void checkHeader(const File& file) {
  if (file.format > 2) throw Unwritable{"format " + std::to_string(file.format) + " is not a MIDI file format"};
  if (file.division == 0 || (file.division & 0x8000)) {
    throw Unwritable{"a division of " + std::to_string(file.division) + " ticks per quarter note"};
  }
  if (file.tracks.size() > 0xFFFF) throw Unwritable{"more than 65535 tracks"};
}

std::string writeBytes(const File& file) {
  checkHeader(file);
  std::string out;
  std::string header;
  appendBigEndian(header, file.format, 2);
  appendBigEndian(header, static_cast<std::uint32_t>(file.tracks.size()), 2);
  appendBigEndian(header, file.division, 2);
  header += file.headerExtra;
  appendChunk(out, "MThd", header);

  std::string body;
  std::size_t nextChunk = 0;
  for (std::size_t i = 0; i < file.tracks.size(); ++i) {
    appendForeignChunks(out, file, nextChunk, i);
    appendTrack(out, body, file.tracks[i], i);
  }
  appendForeignChunks(out, file, nextChunk, std::numeric_limits<std::size_t>::max());
  out += file.trailing;
  return out;
}

}  // namespace

Result<std::string> write(const File& file) {
  try {
    return writeBytes(file);
  } catch (const Unwritable& unwritable) {
    return Failure{unwritable.message};
  }
}

}  // namespace smf
