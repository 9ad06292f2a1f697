// The channels a song uses and their first pan, reverb and chorus, from parsed events: bytes
// inside system-exclusive and text data never count, controllers under running status do, and
// the result is what python3-mido reads from the same file.

#include "editor/channel_presets.h"
#include "platform/smf/reader.h"
#include "tests/support/midi_fixture.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testing_support::MidiFixture;

// What mido reads: per channel, whether it has a note-on, and the first values of controllers
// 10, 91 and 93 (the second pan's when the first is 0), or -1.
const char* const kMidoPresets = R"(
import json, sys, mido
song = mido.MidiFile(sys.argv[1])
out = [{"used": False, 10: [], 91: [], 93: []} for _ in range(16)]
for track in song.tracks:
    for msg in track:
        if msg.type == "note_on":
            out[msg.channel]["used"] = True
        if msg.type == "control_change" and msg.control in (10, 91, 93):
            out[msg.channel][msg.control].append(msg.value)
def first(values, pan=False):
    if not values: return -1
    return values[1] if pan and values[0] == 0 and len(values) > 1 else values[0]
print(json.dumps([{"used": c["used"], "pan": first(c[10], True), "reverb": first(c[91]), "chorus": first(c[93])} for c in out]))
)";

int valueOr(const std::optional<std::uint8_t>& value) { return value ? *value : -1; }

void expectAsMidoReads(const QString& path) {
  const auto file = smf::readFile(path.toStdString());
  ASSERT_TRUE(file) << file.error();
  const std::array<partivo::ChannelPreset, 16> presets = partivo::findChannelPresets(file.value());
  const QJsonArray expected =
      QJsonDocument::fromJson(testing_support::runPython(QString::fromUtf8(kMidoPresets), {path})).array();
  ASSERT_EQ(expected.size(), 16);
  for (int ch = 0; ch < 16; ++ch) {
    SCOPED_TRACE(ch);
    const QJsonObject mido = expected[ch].toObject();
    const partivo::ChannelPreset& preset = presets[static_cast<std::size_t>(ch)];
    EXPECT_EQ(preset.used, mido[QStringLiteral("used")].toBool());
    EXPECT_EQ(valueOr(preset.pan), mido[QStringLiteral("pan")].toInt());
    EXPECT_EQ(valueOr(preset.reverb), mido[QStringLiteral("reverb")].toInt());
    EXPECT_EQ(valueOr(preset.chorus), mido[QStringLiteral("chorus")].toInt());
  }
}

TEST(ChannelPresets, BytesInsideDataAreNoEventsAndRunningStatusControllersCount) {
  testing_support::ScratchProgramFolder folder;
  MidiFixture song;
  // Status-like pairs inside a text and a sequencer-specific event: channel 2 "chorus 93" and a
  // note-on of channel 5 that are no events; a system-exclusive message before them.
  song.track().sysEx(std::string("\x7E\x7F\x09\x01", 4)).text("\xB2]@\x95");
  song.event(smf::metaEvent(0, 0x7F, std::string("\x00\xB2\x5D\x40\x95", 5))).at(0);
  song.noteOn(0, 60, 100).controller(0, 10, 0).controller(0, 10, 30).controller(0, 10, 99);
  song.controller(0, 91, 40).controller(0, 91, 50).controller(0, 93, 7);
  smf::Event underRunningStatus = smf::channelEvent(0, 0xB3, 91, 11);
  underRunningStatus.runningStatus = true;  // stored without its status byte, after 0xB3 93 20
  song.track().at(10).noteOn(3, 64, 90).controller(3, 93, 20).event(underRunningStatus);
  // A channel with note-offs only is not in use; its controllers are still read.
  song.track().at(0).noteOff(6, 60).controller(6, 10, 100);
  const QString path = song.save(folder.file(QStringLiteral("presets.mid")));
  expectAsMidoReads(path);

  const auto presets = partivo::findChannelPresets(song.file());
  EXPECT_FALSE(presets[2].chorus.has_value());
  EXPECT_FALSE(presets[5].used);
  EXPECT_EQ(presets[0].pan, 30) << "a first pan of 0 gives way to the next";
  EXPECT_FALSE(presets[6].used);
  EXPECT_EQ(presets[3].reverb, 11);
}

TEST(ChannelPresets, RealSongsReadAsMidoReadsThem) {
  for (const char* name : {"lindaamiga.mid", "Schubert_Standchen.mid", "twinkle.kar"}) {
    SCOPED_TRACE(name);
    expectAsMidoReads(testing_support::testDataFile(QString::fromUtf8(name)));
  }
}

}  // namespace
