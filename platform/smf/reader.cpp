#include "platform/smf/reader.h"

#include "platform/smf/hex_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

namespace smf {
namespace {

// Thrown inside the reader only; read() turns it into a Failure.
struct Malformed {
  std::string message;
};

// Big-endian numbers and variable-length quantities from a range of the file; every read past
// the range's end is Malformed. Positions in messages count from the start of the file.
class ByteReader {
 public:
  ByteReader(std::string_view data, std::size_t fileOffset) : data_(data), fileOffset_(fileOffset) {}

  bool atEnd() const { return position_ == data_.size(); }
  std::size_t remaining() const { return data_.size() - position_; }
  std::size_t filePosition() const { return fileOffset_ + position_; }

  Malformed endsInside(const char* what) const {
    return Malformed{std::string("the data ends inside ") + what + " at byte " + std::to_string(filePosition())};
  }
  // For the byte just read.
  Malformed badByte(const std::string& what) const {
    return Malformed{what + " at byte " + std::to_string(filePosition() - 1)};
  }

  std::uint8_t byte(const char* what) {
    if (atEnd()) throw endsInside(what);
    return static_cast<std::uint8_t>(data_[position_++]);
  }

  std::uint32_t bigEndian(int length, const char* what) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) value = value << 8 | byte(what);
    return value;
  }

  std::string_view take(std::size_t length, const char* what) {
    if (length > remaining()) throw endsInside(what);
    const std::string_view taken = data_.substr(position_, length);
    position_ += length;
    return taken;
  }

  std::string_view rest() { return take(remaining(), "the rest"); }

  // At most four bytes, so at most MaxVariableLength.
  std::uint32_t variableLength(const char* what) {
    const std::size_t start = filePosition();
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t next = byte(what);
      value = value << 7 | (next & 0x7F);
      if (next < 0x80) return value;
    }
    throw Malformed{std::string(what) + " longer than four bytes at byte " + std::to_string(start)};
  }

 private:
  std::string_view data_;
  std::size_t fileOffset_;
  std::size_t position_ = 0;
};

std::uint8_t dataByte(ByteReader& in) {
  const std::uint8_t value = in.byte("a channel message");
  if (value > 0x7F) throw in.badByte("status byte " + hexByte(value) + " inside a channel message");
  return value;
}

// Reads the data bytes of a channel message whose first data byte may already be known.
void readChannelData(ByteReader& in, Event& event, std::uint8_t firstData) {
  event.data1 = firstData;
  if (channelDataLength(event.status) == 2) event.data2 = dataByte(in);
}

void readEvent(ByteReader& in, Event& event, std::uint8_t& runningStatus) {
  event.delta = in.variableLength("a delta time");
  const std::uint8_t first = in.byte("an event");
  if (first < 0x80) {
    if (runningStatus == 0) throw in.badByte("running status with no status before it");
    event.status = runningStatus;
    event.runningStatus = true;
    readChannelData(in, event, first);
  } else if (first < 0xF0) {
    event.status = first;
    runningStatus = first;
    readChannelData(in, event, dataByte(in));
  } else if (first == MetaStatus) {
    event.status = first;
    event.data1 = in.byte("a meta event");
    event.bytes = in.take(in.variableLength("a meta event length"), "a meta event");
  } else if (first == SysExStatus || first == SysExEscapeStatus) {
    event.status = first;
    event.bytes = in.take(in.variableLength("a system-exclusive length"), "a system-exclusive event");
  } else {
    throw in.badByte("status " + hexByte(first) + " not allowed in a MIDI file");
  }
}

Track readTrack(std::string_view body, std::size_t fileOffset) {
  ByteReader in(body, fileOffset);
  Track track;
  // Room for the most events the body can hold (two bytes each), so the events are never moved
  // to a larger block while the track grows; the room that stays unused is never touched.
  track.events.reserve(body.size() / 2);
  std::uint8_t runningStatus = 0;
  while (!in.atEnd()) {
    Event& event = track.events.emplace_back();
    readEvent(in, event, runningStatus);
  }
  return track;
}

constexpr std::string_view kHeaderId = "MThd";
constexpr const char* kNotMidi = "not a MIDI file: no MThd header";

File readFileBytes(std::string_view bytes) {
  ByteReader in(bytes, 0);
  if (!bytes.starts_with(kHeaderId)) throw Malformed{kNotMidi};
  in.take(4, "the header");
  const std::uint32_t headerLength = in.bigEndian(4, "the header");
  if (headerLength < 6) throw Malformed{"the MThd header is shorter than six bytes"};
  ByteReader header(in.take(headerLength, "the MThd header"), 8);

  File file;
  file.format = static_cast<std::uint16_t>(header.bigEndian(2, "the header"));
  const std::uint32_t trackCount = header.bigEndian(2, "the header");
  file.division = static_cast<std::uint16_t>(header.bigEndian(2, "the header"));
  file.headerExtra = header.rest();
  if (file.format > 2) throw Malformed{"format " + std::to_string(file.format) + " is not a MIDI file format"};
  if (file.division & 0x8000) throw Malformed{"SMPTE time division is not supported"};
  if (file.division == 0) throw Malformed{"the division is 0 ticks per quarter note"};

  file.tracks.reserve(trackCount);
  while (file.tracks.size() < trackCount) {
    if (in.atEnd()) {
      throw Malformed{"the file ends after " + std::to_string(file.tracks.size()) + " of " +
                      std::to_string(trackCount) + " tracks"};
    }
    const std::size_t chunkStart = in.filePosition();
    const std::string_view id = in.take(4, "a chunk header");
    const std::uint32_t length = in.bigEndian(4, "a chunk header");
    if (length > in.remaining()) {
      throw Malformed{"the chunk at byte " + std::to_string(chunkStart) + " runs past the end of the file"};
    }
    const std::size_t bodyStart = in.filePosition();
    const std::string_view body = in.take(length, "a chunk");
    if (id == "MTrk") {
      file.tracks.push_back(readTrack(body, bodyStart));
    } else {
      ForeignChunk& chunk = file.foreignChunks.emplace_back();
      chunk.beforeTrack = file.tracks.size();
      id.copy(chunk.id.data(), chunk.id.size());
      chunk.bytes = body;
    }
  }
  file.trailing = in.rest();
  return file;
}

}  // namespace

Result<File> read(std::string_view bytes) {
  try {
    return readFileBytes(bytes);
  } catch (const Malformed& malformed) {
    return Failure{malformed.message};
  }
}

Result<File> readFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  if (!stream) return Failure{.message = "cannot open " + path.string() + ": " + std::strerror(errno), .unreadable = true};
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return Failure{.message = "cannot read " + path.string() + ": not a file", .unreadable = true};
  }
  const auto size = static_cast<std::uint64_t>(stream.tellg());
  // Whatever is not a MIDI file, or is far too large for one, is refused before it is read.
  std::string bytes(kHeaderId.size(), '\0');
  stream.seekg(0);
  if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || bytes != kHeaderId) {
    return Failure{path.string() + ": " + kNotMidi};
  }
  if (size > MaxFileBytes) {
    return Failure{path.string() + ": the file is " + std::to_string(size) + " bytes, more than any MIDI file holds (at most " +
                   std::to_string(MaxFileBytes >> 20) + " MiB)"};
  }
  bytes.resize(static_cast<std::size_t>(size));
  if (!stream.read(bytes.data() + kHeaderId.size(), static_cast<std::streamsize>(size - kHeaderId.size()))) {
    return Failure{.message = "cannot read " + path.string() + ": " + std::strerror(errno), .unreadable = true};
  }
  Result<File> result = read(bytes);
  if (!result) return Failure{path.string() + ": " + result.error()};
  return result;
}

}  // namespace smf
