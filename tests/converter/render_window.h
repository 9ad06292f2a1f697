#pragma once
// The converter window with a song opened, played and stopped as a user leaves it before making
// a WAV or an MP3 (the first Play presets the mixer from the song), and what tests read back from
// the files the window renders.

#include "tests/converter/window_fixture.h"

#include <QByteArray>
#include <QString>

namespace render_testing {

class RenderWindowTest : public window_testing::SongWindowTest {
 protected:
  // The window, with a main SoundFont of one sine preset and two drum kits (0 and 8).
  sondrel::frmMidiTest& window();
  // Opens the song, plays it and stops it.
  void prepareSong(const testing_support::MidiFixture& song);
  // The same for a song file.
  void prepareFile(const QString& path);
  // The Wave button answered Yes, "done" acknowledged and the copy declined.
  void renderWithWaveButton();

  QString handOffFile(const QString& name) const { return folder_.file(name); }
  static QByteArray fileBytes(const QString& path);
};

// A song of two held notes: key 69 on channel 0 (441 Hz in the sine preset) and key 57 on
// channel 1 (220.5 Hz), seconds long at 120 BPM.
testing_support::MidiFixture twoToneSong(int seconds);

// How strongly a frequency sounds in the left channel of a 16-bit stereo WAV file's audio,
// relative to full scale (a full-scale sine gives about 0.5).
double toneLevel(const QByteArray& wav, double hz);

// Length of a WAV file in seconds as sox reads it.
double soxDuration(const QString& path);

}  // namespace render_testing
