#pragma once
// Reads what describes a SoundFont 2 file (its name, copyright, presets and sample data size)
// and checks the RIFF structure around it. The sample data itself is skipped, never loaded:
// synthesis is FluidSynth's job; this reader only tells whether a file is a SoundFont and what
// it holds, cheaply enough to run on every font load. Files whose chunk layout FluidSynth
// refuses (RIFF size not the file's, unknown or oversized INFO chunks, pdta lists out of order)
// are refused here too; the contents of the pdta records beyond the preset headers are not checked.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace audio {

struct SoundFontPreset {
  std::uint16_t bank = 0;    // 128 holds the drum kits
  std::uint16_t number = 0;  // the MIDI program that selects it
  std::string name;          // Windows-1252 bytes, at most 20

  bool operator==(const SoundFontPreset&) const = default;
};

struct SoundFontHeader {
  std::string name;       // INFO/INAM, Windows-1252 bytes; empty when the file has none
  std::string copyright;  // INFO/ICOP; empty when the file has none
  std::vector<SoundFontPreset> presets;  // in file order, without the terminal record
  std::uint32_t sampleDataBytes = 0;     // size of sdta/smpl

  // The first preset with this bank and number, or nullptr.
  const SoundFontPreset* findPreset(std::uint16_t presetBank, std::uint16_t presetNumber) const;
};

enum class SoundFontFailure {
  CannotOpen,    // missing or unreadable file
  NotSoundFont,  // the bytes are not a well-formed SoundFont 2 file
};

struct SoundFontReadError {
  SoundFontFailure failure = SoundFontFailure::NotSoundFont;
  std::string message;  // for logs and test failures, names the chunk at fault
};

// Either the header of a valid SoundFont or why the bytes are not one.
class SoundFontReadResult {
 public:
  SoundFontReadResult(SoundFontHeader header) : header_(std::move(header)) {}
  SoundFontReadResult(SoundFontReadError error) : error_(std::move(error)) {}

  bool ok() const { return header_.has_value(); }
  const SoundFontHeader& header() const { return header_.value(); }  // only when ok()
  const SoundFontReadError& error() const { return error_; }        // only when !ok()

 private:
  std::optional<SoundFontHeader> header_;
  SoundFontReadError error_;
};

// Reads the file's headers with seeks, so its size does not matter.
SoundFontReadResult readSoundFontFile(const QString& path);

// The same checks on a file already in memory; never reads outside bytes.
SoundFontReadResult readSoundFont(std::string_view bytes);

}  // namespace audio
