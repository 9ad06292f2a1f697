#pragma once
// A MIDI stream: a song, its sequencer and synthesizers, syncs, effects and volume. A playing
// stream is mixed by the device on its thread; a decoding stream renders on the thread that asks
// for its data. Every member is safe from any thread, and from the stream's own sync
// procedures: no lock of the stream is held while a sync procedure runs.

#include "platform/audio/effect_chain.h"
#include "platform/audio/midi_song.h"
#include "platform/audio/mix_source.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/sync_list.h"
#include "platform/audio/font_synth.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace audio {

class MidiStream final : public MixSource, public std::enable_shared_from_this<MidiStream> {
 public:
  // flags: BASS_STREAM_DECODE, BASS_STREAM_AUTOFREE, BASS_MIDI_DECAYEND (others are the
  // caller's to refuse). The stream or a BASS error code.
  static std::variant<std::shared_ptr<MidiStream>, int> create(std::shared_ptr<const MidiSong> song, DWORD flags,
                                                               FontList fonts, std::string filename);

  void setHandle(HSTREAM handle) { handle_ = handle; }
  HSTREAM handle() const { return handle_; }
  DWORD flags() const { return flags_; }
  bool decoding() const;
  std::uint32_t rate() const { return song_->rate(); }
  const std::string& filename() const { return filename_; }
  const MidiSong& song() const { return *song_; }

  // BASS error codes (BASS_OK on success).
  int play(bool restart);
  int pause();
  DWORD activity() const;

  // Renders up to frames of 16-bit stereo into out (decoding streams). The frames written, or
  // a BASS error code: BASS_ERROR_ENDED at the end, BASS_ERROR_NOTAVAIL for a playing stream.
  std::variant<std::size_t, int> decode(std::int16_t* out, std::size_t frames);

  std::uint64_t positionFrames() const { return sequencer_.position(); }
  // BASS_ERROR_POSITION past the end.
  int seek(std::uint64_t frame);

  void event(const LiveEvent& event);
  // The current value, or none for an event it does not keep.
  std::optional<DWORD> eventValue(int channel, DWORD event) const;

  void setFonts(FontList fonts);
  FontList fonts();

  HSYNC setSync(DWORD type, QWORD param, SYNCPROC* proc, void* user);
  bool removeSync(HSYNC sync);
  EffectChain& effects() { return effects_; }

  void setVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
  float volume() const { return volume_.load(std::memory_order_relaxed); }

  // The handle is gone: nothing more is played or called.
  void release();

  bool mixInto(float* mix, std::size_t frames) override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Rendered {
    std::size_t frames = 0;
    bool ended = false;
  };

  MidiStream(std::shared_ptr<const MidiSong> song, DWORD flags, FontList fonts, std::string filename,
             std::unique_ptr<FontSynth> synth);
  Rendered render(float* out, std::size_t frames, bool fromDevice);
  Rendered renderLocked(std::unique_lock<std::mutex>& lock, float* out, std::size_t frames);
  void finishOutput(float* out, std::size_t frames);
  void applyLiveEvents();
  void fireEvents();
  void fire(std::vector<DueSync>& due);
  void reachEnd();

  const std::shared_ptr<const MidiSong> song_;
  const DWORD flags_;
  const std::string filename_;
  HSTREAM handle_ = 0;

  std::mutex renderMutex_;  // the sequencer's state and the synthesizers
  Sequencer sequencer_;
  std::unique_ptr<FontSynth> synth_;
  bool decaying_ = false;
  std::size_t decayedFrames_ = 0;

  std::mutex liveMutex_;
  std::vector<LiveEvent> pendingLive_;
  std::vector<LiveEvent> applyingLive_;  // the rendering thread's, under renderMutex_

  SyncList syncs_;
  EffectChain effects_;
  std::atomic<float> volume_{1.0F};
  std::atomic<State> state_{State::Stopped};
  std::atomic<bool> ended_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> rendering_{false};
  std::vector<DueSync> due_;     // the rendering thread's
  std::vector<float> buffer_;    // the rendering thread's
};

}  // namespace audio
