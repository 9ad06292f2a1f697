#pragma once
// Values of the converter that the audio library's sync procedures share with the window thread,
// and the sync procedures themselves.
//
// EndSync, LyricSync and LyricSyncLrc are ordinary syncs: they hand their work to the window
// thread together with the stream they fired for, and that work is dropped when the stream has
// been freed or replaced since. TempoSync is a mixtime sync: it runs on the mixing thread and
// touches no widget.

#include "platform/audio/bassmidi.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

namespace sondrel::modMidiTest {

// The current MIDI stream; 0 until a song is opened, and kept (then rejected by the library)
// after the stream is freed.
inline std::atomic<HSTREAM> chan{0};

// The song's tempo in microseconds per quarter note, as SetTempo last read it from a stream.
inline std::atomic<std::int32_t> SongTempo{0};
// Multiplied into the tempo: 1 is the song's own tempo, above 1 slower.
inline std::atomic<float> TempoScale{1.0F};

// The lines shown in lblLyrics, separated by CR LF. Window thread only.
inline QString LyricDisplay;

// Reads the tempo chan plays with (when reset is true) and sends it back scaled by TempoScale.
void SetTempo(bool reset);

void EndSync(HSYNC handle, DWORD channel, DWORD data, void* user);
void TempoSync(HSYNC handle, DWORD channel, DWORD data, void* user);
// user is the mark type of the sync's events (BASS_MIDI_MARK_LYRIC or BASS_MIDI_MARK_TEXT) and
// data the event's mark index.
void LyricSync(HSYNC handle, DWORD channel, DWORD data, void* user);
void LyricSyncLrc(HSYNC handle, DWORD channel, DWORD data, void* user);

// The mark type the lyric procedure follows on a stream: lyric marks when it has at least 6,
// else text marks when it has at least 21, else none (0).
DWORD lyricMarkType(HSTREAM stream);

// One live mixer event: a channel's volume, pan, reverb, chorus, program or transposition.
struct MixerSetting {
  DWORD channel;
  DWORD event;
  DWORD value;
};

// Sends the window's mixer to a stream now and keeps it for the stream's first note.
void sendMixer(HSTREAM stream, std::vector<MixerSetting> settings);

// Has a stream that has not played yet send the mixer kept last again from its mixing thread at
// its first note, right after the file's own opening settings (which would otherwise replace it)
// and before anything sounds. Once per stream: each call installs one more resend.
void resendMixerAtFirstNote(HSTREAM stream);

// Frees a stream; once chan's stream is freed, its syncs still on their way are dropped.
void freeStream(HSTREAM stream);
// Marks chan's stream as freed by other means (the device was freed with everything on it).
void forgetStream();

}  // namespace sondrel::modMidiTest

namespace sondrel::Modulo1 {

// The raw text of the last event LyricSync showed (Label12). Window thread only.
inline QString LastLyricText;

}  // namespace sondrel::Modulo1
