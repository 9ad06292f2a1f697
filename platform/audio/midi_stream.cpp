#include "platform/audio/midi_stream.h"

#include "platform/audio/bassmidi.h"
#include "platform/audio/device.h"
#include "platform/audio/effects/sample_convert.h"
#include "platform/audio/stream_registry.h"
#include "platform/audio/sync_dispatcher.h"

#include <algorithm>
#include <thread>

namespace audio {
namespace {

constexpr double kMaxDecaySeconds = 5.0;
constexpr std::size_t kReservedLiveEvents = 256;
constexpr std::size_t kReservedDueSyncs = 32;

// A render spreads its voices over several cores; playback renders small blocks, where handing
// work to other threads costs more than it gains.
int coresFor(DWORD flags) {
  if ((flags & BASS_STREAM_DECODE) == 0) return 1;
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 1, 4);
}

}  // namespace

std::variant<std::shared_ptr<MidiStream>, int> MidiStream::create(std::shared_ptr<const MidiSong> song, DWORD flags,
                                                                  FontList fonts, std::string filename) {
  auto synth = FontSynth::create(song->rate(), coresFor(flags));
  if (!synth) return BASS_ERROR_CREATE;
  for (const FontListEntry& entry : fonts.entries()) synth->load(entry.font);
  return std::shared_ptr<MidiStream>(
      new MidiStream(std::move(song), flags, std::move(fonts), std::move(filename), std::move(synth)));
}

MidiStream::MidiStream(std::shared_ptr<const MidiSong> song, DWORD flags, FontList fonts, std::string filename,
                       std::unique_ptr<FontSynth> synth)
    : song_(std::move(song)),
      flags_(flags),
      filename_(std::move(filename)),
      sequencer_(song_, std::move(fonts)),
      synth_(std::move(synth)) {
  pendingLive_.reserve(kReservedLiveEvents);
  applyingLive_.reserve(kReservedLiveEvents);
  due_.reserve(kReservedDueSyncs);
}

bool MidiStream::decoding() const { return (flags_ & BASS_STREAM_DECODE) != 0; }

int MidiStream::play(bool restart) {
  if (decoding()) return BASS_ERROR_DECODE;
  if (released_) return BASS_ERROR_HANDLE;
  if (!Device::instance().isOpen()) return BASS_ERROR_START;
  {
    std::lock_guard lock(renderMutex_);
    if (restart || ended_) {
      sequencer_.seek(0);
      decaying_ = false;
      decayedFrames_ = 0;
      ended_ = false;
    }
  }
  state_ = State::Playing;
  Device::instance().add(shared_from_this());
  return BASS_OK;
}

int MidiStream::pause() {
  if (decoding()) return BASS_ERROR_DECODE;
  State expected = State::Playing;
  if (!state_.compare_exchange_strong(expected, State::Paused)) {
    return expected == State::Paused ? BASS_ERROR_ALREADY : BASS_ERROR_NOPLAY;
  }
  Device::instance().remove(this);
  return BASS_OK;
}

DWORD MidiStream::activity() const {
  if (released_) return BASS_ACTIVE_STOPPED;
  if (decoding()) return ended_ ? BASS_ACTIVE_STOPPED : BASS_ACTIVE_PLAYING;
  switch (state_.load()) {
    case State::Playing: return BASS_ACTIVE_PLAYING;
    case State::Paused: return BASS_ACTIVE_PAUSED;
    case State::Stopped: break;
  }
  return BASS_ACTIVE_STOPPED;
}

std::variant<std::size_t, int> MidiStream::decode(std::int16_t* out, std::size_t frames) {
  if (!decoding()) return BASS_ERROR_NOTAVAIL;
  if (ended_ || released_) return BASS_ERROR_ENDED;
  buffer_.resize(std::max(buffer_.size(), frames * 2));
  const Rendered rendered = render(buffer_.data(), frames, false);
  if (rendered.frames == 0 && (rendered.ended || ended_)) return BASS_ERROR_ENDED;
  finishOutput(buffer_.data(), rendered.frames);
  toInt16Saturated(std::span<const float>(buffer_.data(), rendered.frames * 2), std::span(out, rendered.frames * 2));
  return rendered.frames;
}

bool MidiStream::mixInto(float* mix, std::size_t frames) {
  if (state_ != State::Playing || released_) return false;
  buffer_.resize(std::max(buffer_.size(), frames * 2));
  const Rendered rendered = render(buffer_.data(), frames, true);
  finishOutput(buffer_.data(), rendered.frames);
  std::transform(mix, mix + rendered.frames * 2, buffer_.data(), mix, std::plus<>());
  return !rendered.ended;
}

void MidiStream::finishOutput(float* out, std::size_t frames) {
  effects_.process(out, frames, rate());
  const float volume = volume_.load(std::memory_order_relaxed);
  if (volume != 1.0F) std::for_each(out, out + frames * 2, [volume](float& sample) { sample *= volume; });
}

MidiStream::Rendered MidiStream::render(float* out, std::size_t frames, bool fromDevice) {
  // One rendering thread at a time; a stream's own sync procedure cannot render it again.
  if (rendering_.exchange(true)) return {};
  std::unique_lock lock(renderMutex_, std::defer_lock);
  Rendered rendered;
  if (fromDevice) {
    // The device never waits for a seek or a font load on another thread: this block goes by.
    if (lock.try_lock()) rendered = renderLocked(lock, out, frames);
  } else {
    lock.lock();
    rendered = renderLocked(lock, out, frames);
  }
  if (lock.owns_lock()) lock.unlock();
  rendering_ = false;
  if (rendered.ended) reachEnd();
  return rendered;
}

MidiStream::Rendered MidiStream::renderLocked(std::unique_lock<std::mutex>& lock, float* out, std::size_t frames) {
  if (ended_) return {0, true};
  bool ended = false;
  const auto maxDecayFrames = static_cast<std::size_t>(kMaxDecaySeconds * rate());
  // A sync may pause or free the stream: it then stops right where the sync was called.
  while (sequencer_.blockFrames() < frames && !released_ && (decoding() || state_ == State::Playing)) {
    applyLiveEvents();
    const std::size_t wanted = frames - sequencer_.blockFrames();
    if (decaying_) {
      if (synth_->activeVoices() == 0 || decayedFrames_ >= maxDecayFrames) {
        ended = true;
        break;
      }
      sequencer_.passDecay(wanted);
      decayedFrames_ += wanted;
      break;
    }
    const Sequencer::Step step = sequencer_.advance(wanted);
    if (!sequencer_.fired().empty()) {
      fireEvents();
      if (!due_.empty()) {
        lock.unlock();
        fire(due_);
        lock.lock();
      }
      continue;
    }
    if (step.songOver) {
      if ((flags_ & BASS_MIDI_DECAYEND) == 0) {
        ended = true;
        break;
      }
      sequencer_.releaseAll();
      decaying_ = true;
    }
  }
  // A block that fills up right at the end of the song ends it, unless the notes are to decay.
  if (!decaying_ && (flags_ & BASS_MIDI_DECAYEND) == 0 && sequencer_.atSongEnd()) ended = true;
  const std::size_t rendered = sequencer_.blockFrames();
  synth_->render(sequencer_.commands(), out, rendered);
  sequencer_.startBlock();
  if (ended) ended_ = true;
  return {rendered, ended};
}

void MidiStream::fireEvents() {
  due_.clear();
  for (const FiredEvent& fired : sequencer_.fired()) syncs_.collect(fired.syncType, fired.eventType, fired.data, due_);
}

void MidiStream::fire(std::vector<DueSync>& due) {
  const HSTREAM stream = handle_;
  for (const DueSync& sync : due) {
    if (sync.mixtime || decoding()) {
      sync.proc(sync.handle, stream, sync.data, sync.user);
    } else {
      // A procedure may read what the stream owns (a mark's text) while another thread frees it:
      // the stream lives until the procedure returns.
      SyncDispatcher::instance().post(
          [sync, owner = shared_from_this()] { sync.proc(sync.handle, owner->handle(), sync.data, sync.user); });
    }
  }
}

void MidiStream::reachEnd() {
  std::vector<DueSync> due;
  syncs_.collect(BASS_SYNC_END, 0, 0, due);
  // An auto-free stream stops by being freed: it plays on through its end syncs until its handle
  // is gone, so nobody sees it stopped while its handle still answers.
  const bool freesItself = !decoding() && (flags_ & BASS_STREAM_AUTOFREE) != 0;
  if (!decoding() && !freesItself) state_ = State::Stopped;
  fire(due);
  if (freesItself) freeStream(handle_);
}

void MidiStream::applyLiveEvents() {
  {
    std::lock_guard lock(liveMutex_);
    if (pendingLive_.empty()) return;
    applyingLive_.swap(pendingLive_);
  }
  for (const LiveEvent& event : applyingLive_) sequencer_.apply(event);
  applyingLive_.clear();
}

void MidiStream::event(const LiveEvent& event) {
  {
    std::lock_guard lock(liveMutex_);
    pendingLive_.push_back(event);
  }
  // Applied now when the stream is not rendering at this moment, else where rendering has got to.
  std::unique_lock lock(renderMutex_, std::try_to_lock);
  if (lock.owns_lock()) applyLiveEvents();
}

std::optional<DWORD> MidiStream::eventValue(int channel, DWORD event) const {
  if (event == MIDI_EVENT_TEMPO) return sequencer_.songTempo();
  return sequencer_.channelValues().get(channel, event);
}

int MidiStream::seek(std::uint64_t frame) {
  if (frame > song_->lengthFrames()) return BASS_ERROR_POSITION;
  {
    std::lock_guard lock(renderMutex_);
    applyLiveEvents();
    sequencer_.seek(frame);
    decaying_ = false;
    decayedFrames_ = 0;
    ended_ = false;
  }
  std::vector<DueSync> due;
  syncs_.collect(BASS_SYNC_SETPOS, 0, 0, due);
  fire(due);
  return BASS_OK;
}

void MidiStream::setFonts(FontList fonts) {
  std::lock_guard lock(renderMutex_);
  for (const FontListEntry& entry : fonts.entries()) synth_->load(entry.font);
  sequencer_.setFonts(std::move(fonts));
}

FontList MidiStream::fonts() {
  std::lock_guard lock(renderMutex_);
  return sequencer_.fonts();
}

HSYNC MidiStream::setSync(DWORD type, QWORD param, SYNCPROC* proc, void* user) {
  const HSYNC sync = syncs_.add(type, param, proc, user);
  sequencer_.reportEvents(syncs_.eventTypes());
  return sync;
}

bool MidiStream::removeSync(HSYNC sync) {
  const bool removed = syncs_.remove(sync);
  sequencer_.reportEvents(syncs_.eventTypes());
  return removed;
}

void MidiStream::release() {
  released_ = true;
  state_ = State::Stopped;
  syncs_.clear();
  effects_.removeAll();
}

}  // namespace audio
