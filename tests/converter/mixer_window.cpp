/*
 * Puts the window into the playing state without its opening code: a song is saved or given by
 * path, a stream is created straight on the engine, and the shared chan and the window's own
 * fields are set to match. From then on tests click widgets with synthetic mouse events and read
 * the resulting MIDI events back from the call log. A SoundFont has to be written before the
 * window is first requested.
 */
#include "tests/converter/mixer_window.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

namespace mixer_testing {
namespace {

void sendClick(QWidget* target, QPoint at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // Qt reports the buttons still down after the event, so the press carries the left button and
    // the release carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

}  // namespace

void MixerWindowTest::mainFont(const testing_support::Sf2Builder& font) {
  font.writeTo(folder_.file(QStringLiteral("Chorium.sf2")));
}

HSTREAM MixerWindowTest::playSong(const testing_support::MidiFixture& song, const QString& name) {
  return playFile(saveSong(song, name));
}

HSTREAM MixerWindowTest::playFile(const QString& path) {
  sondrel::frmMidiTest& window = form();
  const QByteArray utf8 = path.toUtf8();
  const HSTREAM stream = BASS_MIDI_StreamCreateFile(kFalse, utf8.constData(), 0, 0, BASS_MIDI_DECAYEND, 44100);
  EXPECT_NE(stream, 0U) << "error " << BASS_ErrorGetCode();
  sondrel::modMidiTest::chan = stream;
  window.MidiPath = path;
  EXPECT_TRUE(BASS_ChannelPlay(stream, kFalse));
  window.Playing = true;
  return stream;
}

void MixerWindowTest::letPlay(HSTREAM stream) {
  const QWORD start = BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
  // A tenth of a second at 44100 Hz, 16-bit stereo, is 17640 bytes.
  const QWORD block = BASS_ChannelSeconds2Bytes(stream, 0.1);
  EXPECT_TRUE(waitFor([&] { return BASS_ChannelGetPosition(stream, BASS_POS_BYTE) >= start + block; }));
}

std::vector<DWORD> MixerWindowTest::sent(int channel, DWORD event) {
  std::vector<DWORD> values;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamEvent")) {
    // The logged arguments are channel, event type and parameter; the stream handle is not
    // compared.
    if (call.arguments.size() == 3 && call.arguments[0] == channel && call.arguments[1] == event) {
      values.push_back(static_cast<DWORD>(call.arguments[2]));
    }
  }
  return values;
}

std::optional<DWORD> MixerWindowTest::lastSent(int channel, DWORD event) {
  const std::vector<DWORD> values = sent(channel, event);
  // An empty result tells "never sent" apart from a parameter of 0.
  if (values.empty()) return std::nullopt;
  return values.back();
}

void MixerWindowTest::userClick(QListWidget* list, int row) {
  ASSERT_TRUE(list->isVisible());
  // visualItemRect is in viewport coordinates, and the viewport is the widget that takes an item
  // view's mouse events.
  sendClick(list->viewport(), list->visualItemRect(list->item(row)).center());
}

void MixerWindowTest::userClick(QWidget* widget) { sendClick(widget, widget->rect().center()); }

testing_support::MidiFixture MixerWindowTest::notesOn(std::initializer_list<std::uint8_t> channels) {
  testing_support::MidiFixture song;
  song.track().tempo(500000);
  for (const std::uint8_t channel : channels) song.at(0).noteOn(channel, 60, 90);
  song.at(120 * 480);
  for (const std::uint8_t channel : channels) song.noteOff(channel, 60);
  return song;
}

}  // namespace mixer_testing
