// libFuzzer target for the two programs' channel scans: the converter's search of a song's raw
// bytes and the editor's look at its parsed events. Both end on any bytes; each channel they mark
// as used has its note-on, and what they preset stays in a slider's range (a program in a byte's);
// every channel the parsed events play notes on is one the raw search finds too.

#include "converter/channel_scan.h"
#include "editor/channel_presets.h"
#include "platform/smf/reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>

#include <bitset>

namespace {

constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::int16_t kSliderMaximum = 127;

bool inSliderRange(std::int16_t value) { return value >= 0 && value <= kSliderMaximum; }

// The records as a song's opening leaves them; Program and Pan keep these where the song sets none.
std::array<sondrel::ChannelRecord, 16> openedRecords() {
  std::array<sondrel::ChannelRecord, 16> records{};
  for (sondrel::ChannelRecord& record : records) {
    record.UsedChannel = -1;
    record.Pan = 64;
  }
  return records;
}

// Whether the channel's program-change byte followed by program stands in the song from the 22nd
// byte on, where the scan looks for programs.
bool programChangeOccurs(const QByteArray& song, std::size_t channel, std::int16_t program) {
  const char pair[] = {static_cast<char>(kProgramChange + channel), static_cast<char>(program)};
  return song.indexOf(QByteArrayView(pair, sizeof pair), 21) >= 0;
}

void checkRawScan(const QByteArray& song, const std::array<sondrel::ChannelRecord, 16>& records) {
  const std::array<sondrel::ChannelRecord, 16> opened = openedRecords();
  for (std::size_t c = 0; c < records.size(); ++c) {
    const sondrel::ChannelRecord& record = records[c];
    const bool noteOn = song.contains(static_cast<char>(kNoteOn + c));
    fuzz::require(record.UsedChannel == (noteOn ? static_cast<std::int16_t>(c + 1) : -1),
                  "a channel is used exactly when its note-on byte occurs");
    if (!noteOn) {
      fuzz::require(record.Program == opened[c].Program && record.Pan == opened[c].Pan &&
                        record.FileVolume == opened[c].FileVolume,
                    "a channel not in use keeps its settings");
      continue;
    }
    fuzz::require(inSliderRange(record.FileVolume) && inSliderRange(record.Pan) && inSliderRange(record.Reverb) &&
                      inSliderRange(record.Chorus),
                  "volume, pan, reverb and chorus fit their sliders");
    fuzz::require(record.Program == opened[c].Program ||
                      (record.Program > 0 && record.Program <= 0xFF && programChangeOccurs(song, c, record.Program)),
                  "a program is the byte after one of the channel's program-change bytes");
  }
}

// Pan, reverb and chorus: the controllers the editor's scan presets.
constexpr std::array<std::uint8_t, 3> kPresetControllers{10, 91, 93};

// The values each channel's events give each preset controller.
using ControllerValues = std::array<std::array<std::bitset<128>, kPresetControllers.size()>, 16>;

// Every setting found is one the channel's controller events give, and is found when there is one.
void checkParsedScan(const smf::File& song, const std::array<partivo::ChannelPreset, 16>& presets) {
  std::array<bool, 16> noteOn{};
  ControllerValues values{};
  for (const smf::Track& track : song.tracks) {
    for (const smf::Event& event : track.events) {
      if (!event.isChannel()) continue;
      if ((event.status & 0xF0) == kNoteOn) noteOn[event.channel()] = true;
      if ((event.status & 0xF0) != kControlChange) continue;
      for (std::size_t k = 0; k < kPresetControllers.size(); ++k) {
        if (event.data1 == kPresetControllers[k]) values[event.channel()][k].set(event.data2);
      }
    }
  }
  for (std::size_t c = 0; c < presets.size(); ++c) {
    fuzz::require(presets[c].used == noteOn[c], "a channel is used exactly when it has a note-on event");
    const std::array<const std::optional<std::uint8_t>*, kPresetControllers.size()> settings{
        &presets[c].pan, &presets[c].reverb, &presets[c].chorus};
    for (std::size_t k = 0; k < settings.size(); ++k) {
      const std::optional<std::uint8_t>& setting = *settings[k];
      fuzz::require(setting.has_value() == values[c][k].any(), "a setting is found when the song gives one");
      fuzz::require(!setting || (*setting <= kSliderMaximum && values[c][k].test(*setting)),
                    "a setting is the value of one of the channel's controller events");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray song(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::array<sondrel::ChannelRecord, 16> records = openedRecords();
  sondrel::scanChannels(song, records);
  checkRawScan(song, records);

  const smf::Result<smf::File> file = smf::read(fuzz::bytesOf(data, size));
  if (!file) return 0;
  const std::array<partivo::ChannelPreset, 16> presets = partivo::findChannelPresets(file.value());
  checkParsedScan(file.value(), presets);
  for (std::size_t c = 0; c < presets.size(); ++c) {
    fuzz::require(!presets[c].used || records[c].UsedChannel > 0,
                  "a channel the parsed events play notes on has its note-on byte in the file");
  }
  return 0;
}
