#include "converter/channel_scan.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace sondrel {
namespace {

constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kController = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kVolumeController = 7;
constexpr std::uint8_t kPanController = 10;
constexpr std::uint8_t kReverbController = 91;
constexpr std::uint8_t kChorusController = 93;
// Where the searches start, as 0-based offsets: controllers from the 21st byte, programs and pan
// from the 22nd.
constexpr qsizetype kControllerSearchStart = 20;
constexpr qsizetype kProgramSearchStart = 21;
// Without a controller of its own, reverb and chorus take the file's second byte.
constexpr qsizetype kFallbackByte = 1;
constexpr std::int16_t kSliderMaximum = 127;

std::uint8_t byteAt(const QByteArray& song, qsizetype index) { return static_cast<std::uint8_t>(song[index]); }

std::int16_t sliderValue(std::uint8_t value) { return std::min<std::int16_t>(value, kSliderMaximum); }

// Offset of the first occurrence of pattern at or after from that has a byte after it, or -1.
qsizetype findWithValue(const QByteArray& song, QByteArrayView pattern, qsizetype from) {
  const qsizetype at = song.indexOf(pattern, from);
  if (at < 0 || at + pattern.size() >= song.size()) return -1;
  return at;
}

class ChannelPatterns {
 public:
  ChannelPatterns(const QByteArray& song, int channel) : song_(song), channel_(channel) {}

  bool hasNoteOn() const { return song_.contains(static_cast<char>(kNoteOn + channel_)); }

  // The value of the channel's first controller event of that number, or nothing.
  std::optional<std::uint8_t> controller(std::uint8_t number, qsizetype from) const {
    const qsizetype at = findWithValue(song_, controllerPair(number), from);
    if (at < 0) return std::nullopt;
    return byteAt(song_, at + 2);
  }

  // The first program change with a program other than 0, or nothing.
  std::optional<std::uint8_t> program() const {
    const QByteArray status(1, static_cast<char>(kProgramChange + channel_));
    for (qsizetype at = findWithValue(song_, status, kProgramSearchStart); at >= 0;
         at = findWithValue(song_, status, at + 1)) {
      if (byteAt(song_, at + 1) != 0) return byteAt(song_, at + 1);
    }
    return std::nullopt;
  }

  // The first pan event's value; when that is 0 or not a data byte, the next pan event's.
  std::optional<std::uint8_t> pan() const {
    const QByteArray pair = controllerPair(kPanController);
    const qsizetype first = findWithValue(song_, pair, kProgramSearchStart);
    if (first < 0) return std::nullopt;
    const std::uint8_t value = byteAt(song_, first + 2);
    if (value != 0 && value <= kSliderMaximum) return value;
    const qsizetype second = findWithValue(song_, pair, first + 1);
    return second < 0 ? value : byteAt(song_, second + 2);
  }

 private:
  QByteArray controllerPair(std::uint8_t number) const {
    QByteArray pair(1, static_cast<char>(kController + channel_));
    pair.append(static_cast<char>(number));
    return pair;
  }

  const QByteArray& song_;
  int channel_;
};

}  // namespace

void scanChannels(const QByteArray& song, std::array<ChannelRecord, 16>& records) {
  const std::uint8_t fallback = song.size() > kFallbackByte ? byteAt(song, kFallbackByte) : 0;
  for (int channel = 0; channel < static_cast<int>(records.size()); ++channel) {
    ChannelRecord& record = records[static_cast<std::size_t>(channel)];
    const ChannelPatterns patterns(song, channel);
    record.UsedChannel = -1;
    if (!patterns.hasNoteOn()) continue;
    record.UsedChannel = static_cast<std::int16_t>(channel + 1);
    record.FileVolume = sliderValue(patterns.controller(kVolumeController, kControllerSearchStart)
                                        .value_or(static_cast<std::uint8_t>(kGmDefaultVolume)));
    record.Chorus = sliderValue(patterns.controller(kChorusController, kControllerSearchStart).value_or(fallback));
    record.Reverb = sliderValue(patterns.controller(kReverbController, kControllerSearchStart).value_or(fallback));
    if (const auto program = patterns.program()) record.Program = *program;
    if (const auto pan = patterns.pan()) record.Pan = sliderValue(*pan);
  }
}

}  // namespace sondrel
