#include "converter/mod_midi_test.h"

#include "converter/frm_midi_test.h"
#include "platform/forms/song_text.h"
#include "platform/forms/rounding.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdint>
#include <mutex>
#include <utility>

namespace sondrel::modMidiTest {
namespace {

constexpr DWORD kFirstChannel = 0;
constexpr DWORD kQueryFailed = static_cast<DWORD>(-1);
// The choice rule's thresholds: mark index 5 is the sixth lyric, index 20 the 21st text.
constexpr DWORD kLyricMarkIndexNeeded = 5;
constexpr DWORD kTextMarkIndexNeeded = 20;

// The stream the window itself freed last: syncs of it that are still queued no longer count.
// Window thread only. Handles are never reused, so a new chan never equals it.
HSTREAM freedStream = 0;

bool isCurrentStream(DWORD channel) { return channel == chan && channel != freedStream; }

// Runs work on the window thread, once the events queued before it have run.
template <typename Work>
void onWindowThread(Work work) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [work = std::move(work)] {
        if (MidiTestWindowExists()) work(MidiTestWindow());
      },
      Qt::QueuedConnection);
}

QString markText(DWORD channel, DWORD index, void* user) {
  const auto type = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(user));
  BASS_MIDI_MARK mark{};
  if (!BASS_MIDI_StreamGetMark(channel, type, index, &mark) || mark.text == nullptr) return {};
  return forms::songText(mark.text);
}

bool hasMark(HSTREAM stream, DWORD type, DWORD index) {
  BASS_MIDI_MARK mark{};
  return BASS_MIDI_StreamGetMark(stream, type, index, &mark) != kFalse;
}

// The mixer of the stream that plays next; read on its mixing thread at its first note.
std::mutex mixerMutex;
std::vector<MixerSetting> mixerBeforePlay;

void sendSettings(HSTREAM stream, const std::vector<MixerSetting>& settings) {
  for (const MixerSetting& setting : settings) BASS_MIDI_StreamEvent(stream, setting.channel, setting.event, setting.value);
}

void MixerAtFirstNoteSync(HSYNC /*handle*/, DWORD channel, DWORD /*data*/, void* /*user*/) {
  const std::lock_guard lock(mixerMutex);
  sendSettings(channel, mixerBeforePlay);
}

void applyScaledTempo(HSTREAM stream, bool reset) {
  if (reset) {
    const DWORD tempo = BASS_MIDI_StreamGetEvent(stream, kFirstChannel, MIDI_EVENT_TEMPO);
    if (tempo != kQueryFailed) SongTempo = static_cast<std::int32_t>(tempo);
  }
  const std::int32_t songTempo = SongTempo;
  if (songTempo <= 0) return;  // no tempo read yet
  const auto scaled = forms::toLong(static_cast<double>(TempoScale.load()) * songTempo);
  BASS_MIDI_StreamEvent(stream, kFirstChannel, MIDI_EVENT_TEMPO, static_cast<DWORD>(scaled));
}

}  // namespace

void SetTempo(bool reset) { applyScaledTempo(chan, reset); }

void TempoSync(HSYNC /*handle*/, DWORD channel, DWORD /*data*/, void* /*user*/) {
  // The stream it fired for: chan may name another stream by now.
  applyScaledTempo(channel, true);
}

void EndSync(HSYNC /*handle*/, DWORD channel, DWORD /*data*/, void* /*user*/) {
  onWindowThread([channel](frmMidiTest& window) {
    if (isCurrentStream(channel)) window.clearLyricDisplay();
    freeStream(channel);
  });
}

void LyricSync(HSYNC /*handle*/, DWORD channel, DWORD data, void* user) {
  // The text is read here, while the stream certainly exists.
  onWindowThread([channel, text = markText(channel, data, user)](frmMidiTest& window) {
    if (isCurrentStream(channel)) window.showLyric(text);
  });
}

void LyricSyncLrc(HSYNC /*handle*/, DWORD channel, DWORD data, void* user) {
  onWindowThread([channel, text = markText(channel, data, user)](frmMidiTest& window) {
    if (isCurrentStream(channel)) window.captureLyric(text);
  });
}

DWORD lyricMarkType(HSTREAM stream) {
  if (hasMark(stream, BASS_MIDI_MARK_LYRIC, kLyricMarkIndexNeeded)) return BASS_MIDI_MARK_LYRIC;
  if (hasMark(stream, BASS_MIDI_MARK_TEXT, kTextMarkIndexNeeded)) return BASS_MIDI_MARK_TEXT;
  return 0;
}

void sendMixer(HSTREAM stream, std::vector<MixerSetting> settings) {
  sendSettings(stream, settings);
  const std::lock_guard lock(mixerMutex);
  mixerBeforePlay = std::move(settings);
}

void resendMixerAtFirstNote(HSTREAM stream) {
  constexpr DWORD kOnceAtMixTime = BASS_SYNC_MIXTIME | BASS_SYNC_ONETIME;
  BASS_ChannelSetSync(stream, kOnceAtMixTime | BASS_SYNC_MIDI_EVENT, MIDI_EVENT_NOTE, &MixerAtFirstNoteSync, nullptr);
}

void freeStream(HSTREAM stream) {
  BASS_StreamFree(stream);
  if (stream == chan) freedStream = stream;
}

void forgetStream() { freedStream = chan; }

}  // namespace sondrel::modMidiTest
