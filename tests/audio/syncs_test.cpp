// Syncs of decoding and playing streams: when and on which thread they are called, what they
// are given, and what their procedures may do to the stream (events, seeking, freeing it).

#include "tests/audio/engine_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace audio_test {
namespace {

using testing_support::MidiFixture;

struct Call {
  HSYNC sync;
  DWORD channel;
  DWORD data;
  std::thread::id thread;
  QWORD position;  // of the stream, when the sync was called
};

// What sync procedures were called with; tests wait on it for syncs of other threads.
class SyncRecorder {
 public:
  static void proc(HSYNC sync, DWORD channel, DWORD data, void* user) {
    auto* self = static_cast<SyncRecorder*>(user);
    const Call call{sync, channel, data, std::this_thread::get_id(), BASS_ChannelGetPosition(channel, BASS_POS_BYTE)};
    if (self->action) self->action(call);
    std::lock_guard lock(self->mutex_);
    self->calls_.push_back(call);
    self->changed_.notify_all();
  }

  std::vector<Call> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  // False after ten seconds without that many calls.
  bool waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
  }

  std::function<void(const Call&)> action;  // runs inside the sync procedure

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
};

MidiFixture karaoke() {
  MidiFixture song(480);
  song.track().at(0).noteOn(0, 60, 90).at(480).lyric("Twin").at(960).lyric("kle").text("*").at(1920).noteOff(0, 60);
  return song;
}

class Syncs : public EngineTest {
 protected:
  HSTREAM openPlaying(const MidiFixture& song, DWORD flags = 0) {
    if (!deviceOpen_) deviceOpen_ = BASS_Init(-1, kRate, 0, nullptr, nullptr) != 0;
    const std::string bytes = song.bytes();
    const HSTREAM stream = BASS_MIDI_StreamCreateFile(kTrue, bytes.data(), 0, bytes.size(), flags, kRate);
    EXPECT_NE(stream, 0U) << BASS_ErrorGetCode();
    return stream;
  }

  SyncRecorder recorder_;
  bool deviceOpen_ = false;
};

TEST_F(Syncs, LyricSyncsOfADecodingStreamGetTheMarkIndexOnTheRenderingThreadAtTheMark) {
  const HSTREAM stream = openDecoding(karaoke());
  const HSYNC lyric = BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC, 0, &SyncRecorder::proc, &recorder_);
  ASSERT_NE(lyric, 0U);
  SyncRecorder texts;
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_TEXT, 0, &SyncRecorder::proc, &texts), 0U);
  renderAll(stream);
  const std::vector<Call> calls = recorder_.calls();
  ASSERT_EQ(calls.size(), 2U);
  for (DWORD index = 0; index < 2; ++index) {
    BASS_MIDI_MARK mark{};
    ASSERT_TRUE(BASS_MIDI_StreamGetMark(stream, BASS_MIDI_MARK_LYRIC, index, &mark));
    EXPECT_EQ(calls[index].data, index);
    EXPECT_EQ(calls[index].position, mark.pos) << "called right at the mark";
    EXPECT_EQ(calls[index].sync, lyric);
    EXPECT_EQ(calls[index].channel, stream);
    EXPECT_EQ(calls[index].thread, std::this_thread::get_id());
  }
  ASSERT_EQ(texts.calls().size(), 1U);
  EXPECT_EQ(texts.calls()[0].data, 0U);
}

// What the converter's tempo sync does: read the song's tempo and play it at another pace.
TEST_F(Syncs, AMixtimeTempoSyncMaySendTheStreamATempoFromInsideTheSync) {
  MidiFixture song(480);
  song.track().at(0).tempo(500000).noteOn(0, 60, 90).at(960).tempo(250000).at(1920).noteOff(0, 60);
  const HSTREAM stream = openDecoding(song);
  recorder_.action = [](const Call& call) {
    const DWORD tempo = BASS_MIDI_StreamGetEvent(call.channel, 0, MIDI_EVENT_TEMPO);
    EXPECT_EQ(tempo, call.data) << "the tempo the song has just set";
    EXPECT_TRUE(BASS_MIDI_StreamEvent(call.channel, 0, MIDI_EVENT_TEMPO, tempo * 2));
  };
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_EVENT | BASS_SYNC_MIXTIME, MIDI_EVENT_TEMPO,
                                &SyncRecorder::proc, &recorder_),
            0U);
  const Samples samples = renderAll(stream);
  ASSERT_EQ(recorder_.calls().size(), 2U);
  EXPECT_EQ(recorder_.calls()[1].position, 176400U);
  EXPECT_EQ(samples.size() * 2, (176400U + 88200U) * 2) << "the whole song at half its pace, to the sample";
}

TEST_F(Syncs, ASetPositionSyncFollowsEverySeek) {
  const HSTREAM stream = openDecoding(karaoke());
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_SETPOS | BASS_SYNC_MIXTIME, 0, &SyncRecorder::proc, &recorder_), 0U);
  ASSERT_TRUE(BASS_ChannelSetPosition(stream, 88200, BASS_POS_BYTE));
  ASSERT_EQ(recorder_.calls().size(), 1U);
  EXPECT_EQ(recorder_.calls()[0].position, 88200U);
}

TEST_F(Syncs, OneTimeSyncsFireOnceAndRemovedSyncsNever) {
  const HSTREAM stream = openDecoding(karaoke());
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC | BASS_SYNC_ONETIME, 0, &SyncRecorder::proc, &recorder_), 0U);
  SyncRecorder removed;
  const HSYNC gone = BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC, 0, &SyncRecorder::proc, &removed);
  ASSERT_TRUE(BASS_ChannelRemoveSync(stream, gone));
  EXPECT_FALSE(BASS_ChannelRemoveSync(stream, gone));
  renderAll(stream);
  EXPECT_EQ(recorder_.calls().size(), 1U);
  EXPECT_TRUE(removed.calls().empty());
  EXPECT_FALSE(BASS_ChannelSetSync(stream, 12345, 0, &SyncRecorder::proc, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

TEST_F(Syncs, APlayingStreamReachesItsEndAndCallsItsEndSyncOnTheSyncThread) {
  const HSTREAM stream = openPlaying(karaoke());
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &SyncRecorder::proc, &recorder_), 0U);
  SyncRecorder lyrics;
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC, 0, &SyncRecorder::proc, &lyrics), 0U);
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(recorder_.waitFor(1));
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
  EXPECT_GE(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 352800U);
  ASSERT_EQ(lyrics.calls().size(), 2U) << "the ordinary syncs before the end, in order";
  EXPECT_EQ(lyrics.calls()[1].data, 1U);
  EXPECT_NE(recorder_.calls()[0].thread, std::this_thread::get_id());
  EXPECT_EQ(recorder_.calls()[0].thread, lyrics.calls()[0].thread) << "one sync thread";
}

TEST_F(Syncs, PausingHoldsThePositionAndPlayResumes) {
  const HSTREAM stream = openPlaying(karaoke());
  recorder_.action = [](const Call& call) {
    if (call.data == 0) {
      EXPECT_TRUE(BASS_ChannelPause(call.channel));
    }
  };
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC | BASS_SYNC_MIXTIME, 0, &SyncRecorder::proc, &recorder_), 0U);
  SyncRecorder end;
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &SyncRecorder::proc, &end), 0U);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(recorder_.waitFor(1));
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PAUSED);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 88200U) << "held at the first lyric";
  EXPECT_FALSE(BASS_ChannelPause(stream));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(end.waitFor(1));
  EXPECT_EQ(recorder_.calls().size(), 2U) << "resumed where it was";
}

// An auto-free stream ends by being freed: whoever sees it stopped must find its handle gone.
bool stoppedWhileItsHandleAnswers(HSTREAM stream) {
  return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED && BASS_ChannelBytes2Seconds(stream, 0) >= 0.0;
}

TEST_F(Syncs, AnAutoFreeStreamCallsItsEndSyncThenFreesItself) {
  const HSTREAM stream = openPlaying(karaoke(), BASS_STREAM_AUTOFREE | BASS_MIDI_DECAYEND);
  std::atomic<bool> stoppedInSync{false};
  recorder_.action = [&](const Call& call) { stoppedInSync = stoppedWhileItsHandleAnswers(call.channel); };
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END | BASS_SYNC_MIXTIME, 0, &SyncRecorder::proc, &recorder_), 0U);
  SyncRecorder ordinary;
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &SyncRecorder::proc, &ordinary), 0U);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(recorder_.waitFor(1));
  EXPECT_GE(recorder_.calls()[0].position, 352800U) << "after the decay";
  EXPECT_FALSE(stoppedInSync) << "stopped while its handle still answered";
  ASSERT_TRUE(ordinary.waitFor(1)) << "the ordinary end sync still reaches its procedure";
  EXPECT_EQ(ordinary.calls()[0].channel, stream);
  for (int tries = 0; tries < 1000 && BASS_ChannelIsActive(stream) != BASS_ACTIVE_STOPPED; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LT(BASS_ChannelBytes2Seconds(stream, 0), 0.0) << "the handle is gone";
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

class SyncsFreeingTheirStream : public Syncs, public testing::WithParamInterface<DWORD> {};

TEST_P(SyncsFreeingTheirStream, AreSafe) {
  const HSTREAM stream = openPlaying(karaoke());
  recorder_.action = [](const Call& call) { EXPECT_TRUE(BASS_StreamFree(call.channel)); };
  ASSERT_NE(BASS_ChannelSetSync(stream, GetParam(), 0, &SyncRecorder::proc, &recorder_), 0U);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(recorder_.waitFor(1));
  EXPECT_FALSE(BASS_ChannelPlay(stream, kFalse));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(recorder_.calls().size(), 1U) << "nothing more is called for a freed stream";
}

TEST_F(Syncs, AMarksTextStaysReadableInItsSyncWhileAnotherThreadFreesTheStream) {
  const HSTREAM stream = openPlaying(karaoke());
  std::mutex mutex;
  std::condition_variable changed;
  bool markTaken = false;
  bool streamFreed = false;
  std::string text;
  recorder_.action = [&](const Call& call) {
    if (call.data != 0) return;
    BASS_MIDI_MARK mark{};
    ASSERT_TRUE(BASS_MIDI_StreamGetMark(call.channel, BASS_MIDI_MARK_LYRIC, call.data, &mark));
    std::unique_lock lock(mutex);
    markTaken = true;
    changed.notify_all();
    changed.wait(lock, [&] { return streamFreed; });
    text = mark.text;  // read after the free
  };
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_LYRIC, 0, &SyncRecorder::proc, &recorder_), 0U);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return markTaken; }));
    EXPECT_TRUE(BASS_StreamFree(stream));
    streamFreed = true;
  }
  changed.notify_all();
  ASSERT_TRUE(recorder_.waitFor(1));
  EXPECT_EQ(text, "Twin");
}

INSTANTIATE_TEST_SUITE_P(EndAndLyric, SyncsFreeingTheirStream,
                         testing::Values(DWORD{BASS_SYNC_END}, DWORD{BASS_SYNC_END | BASS_SYNC_MIXTIME},
                                         DWORD{BASS_SYNC_MIDI_LYRIC | BASS_SYNC_MIXTIME}));

TEST_F(Syncs, AMixtimeSyncOfAPlayingStreamRunsOnTheDeviceThreadAndMayChangeTheTempo) {
  MidiFixture song(480);
  song.track().at(0).tempo(500000).noteOn(0, 60, 90).at(1920).noteOff(0, 60);
  const HSTREAM stream = openPlaying(song);
  recorder_.action = [](const Call& call) {
    BASS_MIDI_StreamEvent(call.channel, 0, MIDI_EVENT_TEMPO, BASS_MIDI_StreamGetEvent(call.channel, 0, MIDI_EVENT_TEMPO) / 2);
  };
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_MIDI_EVENT | BASS_SYNC_MIXTIME, MIDI_EVENT_TEMPO, &SyncRecorder::proc,
                                &recorder_),
            0U);
  SyncRecorder end;
  ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END | BASS_SYNC_MIXTIME, 0, &SyncRecorder::proc, &end), 0U);
  ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
  ASSERT_TRUE(end.waitFor(1));
  EXPECT_NE(recorder_.calls()[0].thread, std::this_thread::get_id());
  EXPECT_EQ(recorder_.calls()[0].thread, end.calls()[0].thread);
}

TEST_F(Syncs, FreeingTheDeviceFreesEveryStreamButNotTheFonts) {
  const HSOUNDFONT font = loadStandardFont();
  const HSTREAM playing = openPlaying(karaoke());
  const HSTREAM decoding = openDecoding(karaoke());
  ASSERT_TRUE(BASS_ChannelPlay(playing, kFalse));
  ASSERT_TRUE(BASS_Free());
  deviceOpen_ = false;
  for (const HSTREAM stream : {playing, decoding}) {
    EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), ~QWORD{0});
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  }
  BASS_MIDI_FONTINFO info{};
  EXPECT_TRUE(BASS_MIDI_FontGetInfo(font, &info));
}

TEST_F(Syncs, HandlesUsedAfterTheyAreFreedFailCleanlyOnEveryThread) {
  useFonts({loadStandardFont()});
  for (int round = 0; round < 10; ++round) {
    const HSTREAM stream = openPlaying(karaoke());
    ASSERT_TRUE(BASS_ChannelPlay(stream, kFalse));
    std::atomic<bool> freed{false};
    std::atomic<int> failuresAfterFree{0};
    std::jthread user([&] {
      for (int i = 0; i < 2000; ++i) {
        const bool wasFreed = freed;
        const BOOL sent = BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_VOLUME, static_cast<DWORD>(i % 128));
        BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
        BASS_ChannelSetFX(stream, 0x10004, 0);
        if (wasFreed && !sent) {
          EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
          ++failuresAfterFree;
        }
        EXPECT_TRUE(!wasFreed || !sent) << "a freed handle accepted a call";
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
    EXPECT_TRUE(BASS_StreamFree(stream));
    freed = true;
    user.join();
    EXPECT_FALSE(BASS_StreamFree(stream));
  }
}

}  // namespace
}  // namespace audio_test
