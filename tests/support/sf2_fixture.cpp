#include "tests/support/sf2_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

namespace testing_support {
namespace {

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint32_t kPeriodFrames = 100;  // 441 Hz at kSampleRate
constexpr std::uint32_t kSampleFrames = 5 * kPeriodFrames;
// The loop spans whole periods and leaves more than the eight points the format asks for
// before and after it.
constexpr std::uint32_t kLoopStart = kPeriodFrames;
constexpr std::uint32_t kLoopEnd = 4 * kPeriodFrames;
// Every sample is followed by 46 zero points, as the format requires.
constexpr std::uint32_t kFramesPerSample = kSampleFrames + 46;
constexpr double kAmplitude = 16000.0;

constexpr std::uint16_t kDrumBank = 128;
constexpr std::uint16_t kGeneratorInstrument = 41;
constexpr std::uint16_t kGeneratorKeyRange = 43;
constexpr std::uint16_t kGeneratorSampleId = 53;
constexpr std::uint16_t kGeneratorSampleModes = 54;
constexpr std::uint16_t kLoopContinuously = 1;
constexpr std::uint16_t kMonoSample = 1;
constexpr std::uint16_t kGeneratorsPerInstrumentZone = 3;
constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kModulatorBytes = 10;
constexpr std::size_t kSampleHeaderBytesAfterName = 26;

class LittleEndianWriter {
 public:
  LittleEndianWriter& u8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  LittleEndianWriter& u16(std::uint16_t value) {
    return u8(static_cast<std::uint8_t>(value & 0xFF)).u8(static_cast<std::uint8_t>(value >> 8));
  }
  LittleEndianWriter& u32(std::uint32_t value) {
    return u16(static_cast<std::uint16_t>(value & 0xFFFF)).u16(static_cast<std::uint16_t>(value >> 16));
  }
  LittleEndianWriter& zeros(std::size_t count) {
    bytes_.append(count, '\0');
    return *this;
  }
  // A fixed-width name field: cut to width, padded with NULs.
  LittleEndianWriter& name(std::string_view text) {
    const std::string_view kept = text.substr(0, kNameBytes);
    bytes_.append(kept);
    return zeros(kNameBytes - kept.size());
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string chunk(std::string_view tag, std::string_view body) {
  LittleEndianWriter header;
  header.u32(static_cast<std::uint32_t>(body.size()));
  std::string out = std::string(tag) + header.bytes() + std::string(body);
  if (body.size() % 2 != 0) out.push_back('\0');
  return out;
}

std::string list(std::string_view type, std::string_view body) {
  return chunk("LIST", std::string(type) + std::string(body));
}

// INFO texts end with a NUL and have an even length.
std::string infoText(std::string_view text) {
  std::string out = std::string(text) + '\0';
  if (out.size() % 2 != 0) out.push_back('\0');
  return out;
}

double waveformValue(Waveform waveform, std::uint32_t frame, std::uint32_t& noiseState) {
  const double phase = static_cast<double>(frame % kPeriodFrames) / kPeriodFrames;
  switch (waveform) {
    case Waveform::Sine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Waveform::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Saw:
      return 2.0 * phase - 1.0;
    case Waveform::Noise:
      noiseState = noiseState * 1664525U + 1013904223U;  // fixed seed: the same font every run
      return static_cast<double>(noiseState >> 16) / 32767.5 - 1.0;
  }
  return 0.0;
}

void appendSample(LittleEndianWriter& out, Waveform waveform) {
  std::uint32_t noiseState = 12345;
  for (std::uint32_t frame = 0; frame < kSampleFrames; ++frame) {
    const double value = kAmplitude * waveformValue(waveform, frame, noiseState);
    out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
  }
  out.zeros(2 * (kFramesPerSample - kSampleFrames));
}

}  // namespace

int sf2RootKey(Waveform waveform) {
  switch (waveform) {
    case Waveform::Sine:
    case Waveform::Noise:
      return 69;
    case Waveform::Square:
      return 57;
    case Waveform::Saw:
      return 81;
  }
  return 69;
}

double sf2PitchHz(Waveform waveform, int key) {
  return kSf2RecordedPitchHz * std::exp2((key - sf2RootKey(waveform)) / 12.0);
}

Sf2Builder::Sf2Builder(std::string fontName) : fontName_(std::move(fontName)) {}

Sf2Builder& Sf2Builder::copyright(std::string text) {
  copyright_ = std::move(text);
  return *this;
}

Sf2Builder& Sf2Builder::preset(std::uint16_t number, std::string name, Waveform waveform) {
  presets_.push_back({0, number, std::move(name), waveform});
  return *this;
}

Sf2Builder& Sf2Builder::drumKit(std::uint16_t number, std::string name, Waveform waveform) {
  presets_.push_back({kDrumBank, number, std::move(name), waveform});
  return *this;
}

std::string Sf2Builder::bytes() const {
  return chunk("RIFF", "sfbk" + infoList() + sampleDataList() + presetDataList());
}

bool Sf2Builder::writeTo(const QString& path) const {
  const std::string font = bytes();
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(font.data(), static_cast<qint64>(font.size())) == static_cast<qint64>(font.size());
  EXPECT_TRUE(written) << "cannot write " << path.toStdString() << ": " << file.errorString().toStdString();
  return written;
}

std::string Sf2Builder::infoList() const {
  LittleEndianWriter version;
  version.u16(2).u16(1);
  std::string body = chunk("ifil", version.bytes()) + chunk("isng", infoText("EMU8000")) +
                     chunk("INAM", infoText(fontName_));
  if (!copyright_.empty()) body += chunk("ICOP", infoText(copyright_));
  return list("INFO", body);
}

std::string Sf2Builder::sampleDataList() const {
  LittleEndianWriter samples;
  for (const Preset& preset : presets_) appendSample(samples, preset.waveform);
  return list("sdta", chunk("smpl", samples.bytes()));
}

// One preset zone -> one instrument -> one instrument zone over every key -> one looped sample,
// per preset; each list ends with the terminal record the format requires.
std::string Sf2Builder::presetDataList() const {
  LittleEndianWriter phdr, pbag, pgen, inst, ibag, igen, shdr;
  std::uint16_t index = 0;
  for (const Preset& preset : presets_) {
    phdr.name(preset.name).u16(preset.number).u16(preset.bank).u16(index).u32(0).u32(0).u32(0);
    pbag.u16(index).u16(0);
    pgen.u16(kGeneratorInstrument).u16(index);
    inst.name(preset.name).u16(index);
    ibag.u16(static_cast<std::uint16_t>(index * kGeneratorsPerInstrumentZone)).u16(0);
    igen.u16(kGeneratorKeyRange).u8(0).u8(127);
    igen.u16(kGeneratorSampleModes).u16(kLoopContinuously);
    igen.u16(kGeneratorSampleId).u16(index);
    const std::uint32_t start = index * kFramesPerSample;
    shdr.name(preset.name).u32(start).u32(start + kSampleFrames).u32(start + kLoopStart).u32(start + kLoopEnd);
    shdr.u32(kSampleRate).u8(static_cast<std::uint8_t>(sf2RootKey(preset.waveform))).u8(0).u16(0).u16(kMonoSample);
    ++index;
  }
  phdr.name("EOP").u16(0).u16(0).u16(index).u32(0).u32(0).u32(0);
  pbag.u16(index).u16(0);
  pgen.u32(0);
  inst.name("EOI").u16(index);
  ibag.u16(static_cast<std::uint16_t>(index * kGeneratorsPerInstrumentZone)).u16(0);
  igen.u32(0);
  shdr.name("EOS").zeros(kSampleHeaderBytesAfterName);
  const std::string noModulators(kModulatorBytes, '\0');

  return list("pdta", chunk("phdr", phdr.bytes()) + chunk("pbag", pbag.bytes()) + chunk("pmod", noModulators) +
                          chunk("pgen", pgen.bytes()) + chunk("inst", inst.bytes()) + chunk("ibag", ibag.bytes()) +
                          chunk("imod", noModulators) + chunk("igen", igen.bytes()) + chunk("shdr", shdr.bytes()));
}

}  // namespace testing_support
