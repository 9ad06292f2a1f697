/*
 * Builds and tears down the window around each test and supplies songs of known length. The
 * constructor picks the silent device before form() first creates the window, and openSong scripts
 * the file answer before running the open handler. The playing state lives in globals, so the
 * destructor resets them for the next test.
 */
#include "tests/converter/window_fixture.h"

#include "converter/lyric_capture.h"
#include "platform/audio/device_choice.h"
#include "platform/audio/font_list.h"
#include "platform/forms/waits.h"

#include <QCoreApplication>
#include <QFile>

namespace window_testing {
namespace {

// The silent device plays this many times faster than real time.
constexpr double kDeviceSpeed = 50;
// At two quarters a second this gives the 960 ticks a second that tickAt uses, so they must change
// together.
constexpr std::uint16_t kDivision = 480;
constexpr std::uint32_t kHalfSecondPerQuarter = 500000;

}  // namespace

SongWindowTest::SongWindowTest() { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, kDeviceSpeed); }

SongWindowTest::~SongWindowTest() {
  // The font handle is read from the window, so it is freed before the window is unloaded.
  if (sondrel::MidiTestWindowExists()) BASS_MIDI_FontFree(sondrel::MidiTestWindow().MainFont);
  sondrel::UnloadMidiTestWindow();
  BASS_Free();
  runQueuedEvents();  // syncs still on their way find no window
  sondrel::modMidiTest::chan = 0;
  sondrel::modMidiTest::SongTempo = 0;
  sondrel::modMidiTest::TempoScale = 1.0F;
  sondrel::modMidiTest::LyricDisplay.clear();
  sondrel::Modulo1::LastLyricText.clear();
  sondrel::Module1::emptyCapture();
  audio::setDefaultFontList({});
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
}

sondrel::frmMidiTest& SongWindowTest::form() {
  const QString mainFont = folder_.file(QStringLiteral("Chorium.sf2"));
  // The font must be on disk before the window is first created.
  if (!sondrel::MidiTestWindowExists() && !QFile::exists(mainFont)) {
    testing_support::Sf2Builder("Main").preset(0, "Piano", testing_support::Waveform::Sine).writeTo(mainFont);
  }
  sondrel::frmMidiTest& window = sondrel::MidiTestWindow();
  EXPECT_TRUE(window.started());
  return window;
}

QString SongWindowTest::saveSong(const testing_support::MidiFixture& song, const QString& name) {
  return song.save(folder_.file(name));
}

HSTREAM SongWindowTest::openSong(const QString& path) {
  sondrel::frmMidiTest& window = form();
  dialogs_->answerFile(path);
  window.cmdOpenFP_Click();
  return sondrel::modMidiTest::chan;
}

bool SongWindowTest::waitFor(const std::function<bool()>& ready, int timeoutMs) {
  return forms::waitUntil(ready, timeoutMs);
}

void SongWindowTest::runQueuedEvents() { QCoreApplication::processEvents(); }

bool SongWindowTest::isFreed(HSTREAM stream) {
  BASS_CHANNELINFO info{};
  return BASS_ChannelGetInfo(stream, &info) == kFalse;
}

testing_support::MidiFixture notesSong(int seconds) {
  testing_support::MidiFixture song(kDivision);
  song.track().tempo(kHalfSecondPerQuarter);
  for (int second = 0; second < seconds; ++second) {
    song.at(tickAt(second)).noteOn(0, 60, 90).after(kDivision).noteOff(0, 60);
  }
  // The end mark sets the length: 30 seconds end at tick 28800, though the last note stops at
  // 28320.
  song.at(tickAt(seconds)).endOfTrack();
  return song;
}

}  // namespace window_testing
