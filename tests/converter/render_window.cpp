#include "tests/converter/render_window.h"

#include "tests/support/outside_tools.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace render_testing {
namespace {

constexpr std::uint16_t kDivision = 480;
constexpr double kSampleRate = 44100;
constexpr int kHeaderBytes = 44;
constexpr int kFrameBytes = 4;

}  // namespace

sondrel::frmMidiTest& RenderWindowTest::window() {
  const QString mainFont = folder_.file(QStringLiteral("Chorium.sf2"));
  if (!QFile::exists(mainFont)) {
    testing_support::Sf2Builder("Main")
        .preset(0, "Sine", testing_support::Waveform::Sine)
        .drumKit(0, "Standard", testing_support::Waveform::Noise)
        .drumKit(8, "Room", testing_support::Waveform::Square)
        .writeTo(mainFont);
  }
  return form();
}

void RenderWindowTest::prepareSong(const testing_support::MidiFixture& song) {
  window();
  prepareFile(saveSong(song));
}

void RenderWindowTest::prepareFile(const QString& path) {
  window();
  openSong(path);
  window().CmdPlay_Click();
  window().cmdStop_Click();
}

void RenderWindowTest::renderWithWaveButton() {
  dialogs_->answerMessage(forms::vbYes).answerMessage().cancelFile();
  window().btnConvert_Click();
}

QByteArray RenderWindowTest::fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

testing_support::MidiFixture twoToneSong(int seconds) {
  testing_support::MidiFixture song(kDivision);
  song.track().tempo(500000).controller(0, 7, 100).controller(1, 7, 100);
  song.noteOn(0, 69, 100).noteOn(1, 57, 100);
  song.at(static_cast<std::uint64_t>(seconds) * 2 * kDivision).noteOff(0, 69).noteOff(1, 57);
  return song;
}

double toneLevel(const QByteArray& wav, double hz) {
  // Goertzel's filter over the left channel.
  const qsizetype frames = (wav.size() - kHeaderBytes) / kFrameBytes;
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kSampleRate);
  double previous = 0;
  double beforePrevious = 0;
  for (qsizetype frame = 0; frame < frames; ++frame) {
    const auto sample = qFromLittleEndian<qint16>(wav.constData() + kHeaderBytes + frame * kFrameBytes);
    const double current = sample / 32768.0 + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
  return frames == 0 ? 0 : std::sqrt(power) / static_cast<double>(frames);
}

double soxDuration(const QString& path) {
  return testing_support::runTool(QStringLiteral("soxi"), {QStringLiteral("-D"), path}).trimmed().toDouble();
}

}  // namespace render_testing
