#include "tests/editor/editor_fixture.h"

#include "karaoke/frm_words_full_screen.h"
#include "platform/audio/device_choice.h"
#include "platform/audio/font_list.h"
#include "platform/audio/version_words.h"
#include "tests/support/sf2_fixture.h"

#include <QPushButton>
#include <cmath>

namespace editor_testing {

using testing_support::Sf2Builder;
using testing_support::Waveform;

void EditorTest::TearDown() {
  if (partivo::MidiTestWindowExists()) BASS_MIDI_FontFree(window().SoundFontHandle);
  partivo::UnloadMidiTestWindow();
  karaoke::UnloadWordsFullScreenWindow();
  karaoke::KaraokeWords() = {};
  BASS_Free();
  audio::setReportedVersions(0, 0);
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
  audio::setDefaultFontList({});
  EXPECT_TRUE(dialogs_->allAnswersUsed()) << "a scripted answer was never asked for";
}

QString EditorTest::writeSoundFont(const QString& name, const std::string& fontName,
                                   std::initializer_list<int> kits) {
  Sf2Builder builder(fontName);
  builder.preset(0, "Sine", Waveform::Sine);
  for (const int kit : kits) {
    builder.drumKit(static_cast<std::uint16_t>(kit), "Kit " + std::to_string(kit), Waveform::Noise);
  }
  const QString path = folder_.file(name);
  builder.writeTo(path);
  return path;
}

void EditorTest::open(const QString& path) {
  dialogs_->answerFile(path);
  window().cmdOpenFP->click();
}

QString EditorTest::stopAndSaveCopy() {
  window().cmdStop->click();
  const QString copy = folder_.file(QStringLiteral("copy.mid"));
  dialogs_->answerFile(copy);
  dialogs_->answerMessage();
  window().CmdAs->click();
  return copy;
}

QString EditorTest::writeSongOfSeconds(const QString& name, double seconds) {
  constexpr double kTicksPerSecond = 960.0;  // 480 ticks a beat, two beats a second
  const auto endTick = static_cast<std::uint64_t>(std::llround(seconds * kTicksPerSecond));
  return testing_support::MidiFixture(480)
      .track()
      .tempo(500000)
      .noteOn(0, 60, 100)
      .at(endTick)
      .noteOff(0, 60)
      .save(folder_.file(name));
}

}  // namespace editor_testing
