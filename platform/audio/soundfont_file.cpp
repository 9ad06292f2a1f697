#include "platform/audio/soundfont_file.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <span>

namespace audio {
namespace {

// Sizes of the records in the pdta lists, and the order the lists must come in.
struct RecordList {
  std::string_view tag;
  std::uint32_t recordBytes;
};
constexpr std::array<RecordList, 9> kPresetDataLists{{
    {"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4},
    {"inst", 22}, {"ibag", 4}, {"imod", 10}, {"igen", 4}, {"shdr", 46},
}};
constexpr std::uint32_t kPresetNameBytes = 20;
// Preset zones are indexed by 16-bit numbers, so no real font holds more preset records.
constexpr std::uint32_t kMostPresetRecords = 65536;
// The INFO texts, as FluidSynth knows them: it refuses a font with any other INFO chunk, or with
// a text of odd size or longer than 256 bytes (64 KiB for the comment).
constexpr std::array<std::string_view, 9> kInfoTexts{"isng", "INAM", "irom", "ICRD", "IENG",
                                                     "IPRD", "ICOP", "ICMT", "ISFT"};
constexpr std::uint32_t kMostInfoTextBytes = 256;
constexpr std::uint32_t kMostCommentBytes = 65536;
constexpr std::uint32_t kChunkHeaderBytes = 8;

// Thrown inside the parser only; the entry points turn it into a SoundFontReadError.
struct ParseFailure {
  SoundFontFailure failure;
  std::string message;
};

[[noreturn]] void fail(std::string message) {
  throw ParseFailure{SoundFontFailure::NotSoundFont, std::move(message)};
}

std::string inQuotes(std::string_view tag) {
  std::string quoted;  // built by appends: GCC 12 warns falsely on "'" + std::string(...) at -O3
  quoted.reserve(tag.size() + 2);
  quoted.append(1, '\'').append(tag).append(1, '\'');
  return quoted;
}

std::uint16_t littleEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(littleEndian16(bytes, at)) |
         static_cast<std::uint32_t>(littleEndian16(bytes, at + 2)) << 16;
}

std::string untilFirstNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

// Random access to the bytes being parsed: a file read with seeks, or a buffer.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills out with the bytes at offset; false when they cannot be read.
  virtual bool read(std::uint64_t offset, std::span<char> out) = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read(std::uint64_t offset, std::span<char> out) override {
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
  }

 private:
  std::string_view bytes_;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(QFile& file) : file_(file) {}
  std::uint64_t size() const override { return static_cast<std::uint64_t>(file_.size()); }
  bool read(std::uint64_t offset, std::span<char> out) override {
    const auto wanted = static_cast<qint64>(out.size());
    return file_.seek(static_cast<qint64>(offset)) && file_.read(out.data(), wanted) == wanted;
  }

 private:
  QFile& file_;
};

struct Chunk {
  std::string tag;
  std::uint64_t dataOffset = 0;
  std::uint32_t size = 0;

  std::uint64_t end() const { return dataOffset + size; }
  // Where the next chunk starts: RIFF pads odd-sized chunks to an even length.
  std::uint64_t next() const { return end() + (size & 1U); }
};

class SoundFontParser {
 public:
  explicit SoundFontParser(ByteSource& source) : source_(source) {}

  SoundFontHeader parse() {
    const Chunk riff = chunkAt(0, source_.size(), "the file");
    if (riff.tag != "RIFF") fail("not a RIFF file");
    if (riff.size < 4 || bytesAt(riff.dataOffset, 4) != "sfbk") fail("RIFF form type is not 'sfbk'");
    // FluidSynth refuses such a file, so it must not pass for a playable font.
    if (riff.end() != source_.size()) {
      fail("the file is " + std::to_string(source_.size() - riff.end()) + " bytes longer than its RIFF chunk");
    }

    SoundFontHeader header;
    const Chunk info = listAt(riff.dataOffset + 4, riff, "INFO");
    readInfo(info, header);
    const Chunk samples = listAt(info.next(), riff, "sdta");
    header.sampleDataBytes = sampleDataBytes(samples);
    const Chunk presetData = listAt(samples.next(), riff, "pdta");
    header.presets = readPresetData(presetData);
    return header;
  }

 private:
  std::string bytesAt(std::uint64_t offset, std::uint64_t count) {
    std::string bytes(count, '\0');
    if (!source_.read(offset, bytes)) {
      throw ParseFailure{SoundFontFailure::CannotOpen,
                         "cannot read " + std::to_string(count) + " bytes at offset " + std::to_string(offset)};
    }
    return bytes;
  }

  // The chunk whose header starts at offset; it must lie wholly before parentEnd.
  Chunk chunkAt(std::uint64_t offset, std::uint64_t parentEnd, std::string_view parentName) {
    if (offset > parentEnd || parentEnd - offset < kChunkHeaderBytes) {
      fail("chunk header cut short at the end of " + std::string(parentName));
    }
    const std::string head = bytesAt(offset, kChunkHeaderBytes);
    Chunk chunk{head.substr(0, 4), offset + kChunkHeaderBytes, littleEndian32(head, 4)};
    if (chunk.end() > parentEnd) {
      fail("chunk " + inQuotes(chunk.tag) + " of " + std::to_string(chunk.size) + " bytes runs past the end of " +
           std::string(parentName));
    }
    return chunk;
  }

  // The LIST chunk at offset inside riff, whose list type must be listType; the returned
  // chunk's data starts after the list type.
  Chunk listAt(std::uint64_t offset, const Chunk& riff, std::string_view listType) {
    if (offset >= riff.end()) fail("the " + inQuotes(listType) + " list is missing");
    Chunk list = chunkAt(offset, riff.end(), "the RIFF chunk");
    if (list.tag != "LIST") fail("expected the " + inQuotes(listType) + " list, found chunk " + inQuotes(list.tag));
    if (list.size < 4) fail("the LIST chunk where " + inQuotes(listType) + " belongs has no list type");
    const std::string type = bytesAt(list.dataOffset, 4);
    if (type != listType) fail("expected the " + inQuotes(listType) + " list, found list " + inQuotes(type));
    list.tag = type;
    list.dataOffset += 4;
    list.size -= 4;
    return list;
  }

  void readInfo(const Chunk& info, SoundFontHeader& header) {
    for (std::uint64_t offset = info.dataOffset; offset < info.end();) {
      const Chunk item = chunkAt(offset, info.end(), "the 'INFO' list");
      if (item.tag == "ifil") {
        checkVersion(item);
      } else if (item.tag == "iver") {
        if (item.size != 4) fail("'iver' is " + std::to_string(item.size) + " bytes, not 4");
      } else if (std::find(kInfoTexts.begin(), kInfoTexts.end(), item.tag) != kInfoTexts.end()) {
        checkInfoTextSize(item);
        if (item.tag == "INAM") header.name = untilFirstNul(bytesAt(item.dataOffset, item.size));
        if (item.tag == "ICOP") header.copyright = untilFirstNul(bytesAt(item.dataOffset, item.size));
      } else {
        fail("unknown chunk " + inQuotes(item.tag) + " in the 'INFO' list");
      }
      offset = item.next();
    }
  }

  void checkVersion(const Chunk& ifil) {
    if (ifil.size != 4) fail("'ifil' is " + std::to_string(ifil.size) + " bytes, not 4");
    const std::string version = bytesAt(ifil.dataOffset, 4);
    const std::uint16_t major = littleEndian16(version, 0);
    // Version 3 is the same layout with compressed samples, which FluidSynth also plays.
    if (major != 2 && major != 3) {
      fail("unsupported SoundFont version " + std::to_string(major) + "." +
           std::to_string(littleEndian16(version, 2)));
    }
  }

  static void checkInfoTextSize(const Chunk& item) {
    const std::uint32_t most = item.tag == "ICMT" ? kMostCommentBytes : kMostInfoTextBytes;
    if (item.size > most) {
      fail(inQuotes(item.tag) + " is " + std::to_string(item.size) + " bytes, more than the " + std::to_string(most) +
           " allowed");
    }
    if (item.size % 2 != 0) fail(inQuotes(item.tag) + " is " + std::to_string(item.size) + " bytes, an odd size");
  }

  // The sample data is only measured: it can be tens of megabytes.
  std::uint32_t sampleDataBytes(const Chunk& sdta) {
    if (sdta.size == 0) return 0;
    const Chunk smpl = chunkAt(sdta.dataOffset, sdta.end(), "the 'sdta' list");
    if (smpl.tag != "smpl") fail("expected 'smpl' in the 'sdta' list, found " + inQuotes(smpl.tag));
    return smpl.size;
  }

  std::vector<SoundFontPreset> readPresetData(const Chunk& pdta) {
    std::vector<SoundFontPreset> presets;
    std::uint64_t offset = pdta.dataOffset;
    for (const RecordList& list : kPresetDataLists) {
      if (offset >= pdta.end()) fail("the 'pdta' list ends before " + inQuotes(list.tag));
      const Chunk chunk = chunkAt(offset, pdta.end(), "the 'pdta' list");
      if (chunk.tag != list.tag) fail("expected " + inQuotes(list.tag) + " in the 'pdta' list, found " + inQuotes(chunk.tag));
      if (chunk.size % list.recordBytes != 0) {
        fail(inQuotes(list.tag) + " is " + std::to_string(chunk.size) + " bytes, not a multiple of " +
             std::to_string(list.recordBytes));
      }
      if (chunk.tag == "phdr") presets = readPresetHeaders(chunk, list.recordBytes);
      offset = chunk.next();
    }
    return presets;
  }

  std::vector<SoundFontPreset> readPresetHeaders(const Chunk& phdr, std::uint32_t recordBytes) {
    const std::uint32_t records = phdr.size / recordBytes;
    if (records == 0) fail("'phdr' lacks its terminal record");
    if (records > kMostPresetRecords) fail("'phdr' holds " + std::to_string(records) + " records, too many to index");
    // The last record only marks the end of the list.
    const std::string bytes = bytesAt(phdr.dataOffset, std::uint64_t{records - 1} * recordBytes);
    std::vector<SoundFontPreset> presets;
    presets.reserve(records - 1);
    for (std::size_t at = 0; at < bytes.size(); at += recordBytes) {
      const std::string_view record = std::string_view(bytes).substr(at, recordBytes);
      presets.push_back({littleEndian16(record, kPresetNameBytes + 2), littleEndian16(record, kPresetNameBytes),
                         untilFirstNul(record.substr(0, kPresetNameBytes))});
    }
    return presets;
  }

  ByteSource& source_;
};

SoundFontReadResult parse(ByteSource& source) {
  try {
    return SoundFontParser(source).parse();
  } catch (const ParseFailure& failure) {
    return SoundFontReadError{failure.failure, failure.message};
  }
}

}  // namespace

const SoundFontPreset* SoundFontHeader::findPreset(std::uint16_t presetBank, std::uint16_t presetNumber) const {
  const auto found = std::find_if(presets.begin(), presets.end(), [&](const SoundFontPreset& preset) {
    return preset.bank == presetBank && preset.number == presetNumber;
  });
  return found == presets.end() ? nullptr : &*found;
}

SoundFontReadResult readSoundFontFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return SoundFontReadError{SoundFontFailure::CannotOpen,
                              "cannot open " + path.toStdString() + ": " + file.errorString().toStdString()};
  }
  FileSource source(file);
  return parse(source);
}

SoundFontReadResult readSoundFont(std::string_view bytes) {
  MemorySource source(bytes);
  return parse(source);
}

}  // namespace audio
