// The record of calls that window tests assert on.

#include "platform/audio/bass_fx.h"
#include "platform/audio/call_log.h"
#include "tests/audio/engine_fixture.h"

namespace audio_test {
namespace {

using audio::CallLog;
using audio::LoggedCall;

void noSync(HSYNC, DWORD, DWORD, void*) {}

class CallLogTest : public EngineTest {};

// Ten calls of the covered functions run inside the scope, and each log entry is checked by its
// position, so a call added in the middle shifts the indexes below it.
TEST_F(CallLogTest, RecordsTheCallsItCoversInOrderOnlyWhileEnabled) {
  const HSOUNDFONT font = loadStandardFont();
  const HSTREAM stream = openDecoding(heldNote(0, 0, 60, 0.5));
  BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_VOLUME, 1);  // before the log starts
  HFX eq = 0;
  {
    CallLog::Scope scope;
    BASS_MIDI_StreamEvent(stream, 3, MIDI_EVENT_PROGRAM, 24);
    int user = 0;
    BASS_ChannelSetSync(stream, BASS_SYNC_END | BASS_SYNC_MIXTIME, 5, &noSync, &user);
    // The two entries are logged flattened into one list of six numbers, font, preset and bank for
    // each in turn, without a count in front.
    const BASS_MIDI_FONT list[] = {{font, 24, 0}, {font, -1, 0}};
    BASS_MIDI_StreamSetFonts(stream, list, 2);
    eq = BASS_ChannelSetFX(stream, BASS_FX_BFX_PEAKEQ, 0);
    const BASS_BFX_PEAKEQ band{2, 1.0F, 0.0F, 1000.0F, -3.0F, BASS_BFX_CHANALL};
    BASS_FXSetParameters(eq, &band);
    BASS_ChannelRemoveFX(stream, eq);
    BASS_ChannelSetPosition(stream, 400, BASS_POS_BYTE);
    // A decoding stream is pulled by its reader and cannot be played, so this call fails. It still
    // takes a place in the log, with succeeded false.
    BASS_ChannelPlay(stream, kFalse);
    BASS_StreamFree(stream);
    // The first call already freed the handle, so this one fails. The pair shows that the result
    // is kept per call and not per handle.
    BASS_StreamFree(stream);

    const std::vector<LoggedCall> calls = CallLog::calls();
    ASSERT_EQ(calls.size(), 10U);
    EXPECT_EQ(calls[0], (LoggedCall{"BASS_MIDI_StreamEvent", stream, {3, MIDI_EVENT_PROGRAM, 24}, {}, true}));
    EXPECT_EQ(calls[1].function, "BASS_ChannelSetSync");
    // The callback is not among the logged arguments. The user pointer is, as an integer, which
    // lets the test compare it.
    EXPECT_EQ(calls[1].arguments,
              (std::vector<std::int64_t>{BASS_SYNC_END | BASS_SYNC_MIXTIME, 5, reinterpret_cast<std::intptr_t>(&user)}));
    EXPECT_EQ(calls[2].arguments, (std::vector<std::int64_t>{font, 24, 0, font, -1, 0}));
    EXPECT_EQ(calls[3], (LoggedCall{"BASS_ChannelSetFX", stream, {BASS_FX_BFX_PEAKEQ, 0}, {}, true}));
    // Setting parameters is logged under the effect's handle, while adding and removing the effect
    // are logged under the stream's.
    EXPECT_EQ(calls[4].handle, eq);
    EXPECT_EQ(calls[4].record, std::string(reinterpret_cast<const char*>(&band), sizeof band));
    EXPECT_EQ(calls[5], (LoggedCall{"BASS_ChannelRemoveFX", stream, {eq}, {}, true}));
    EXPECT_EQ(calls[6], (LoggedCall{"BASS_ChannelSetPosition", stream, {400, BASS_POS_BYTE}, {}, true}));
    EXPECT_EQ(calls[7], (LoggedCall{"BASS_ChannelPlay", stream, {kFalse}, {}, false})) << "a decoding stream";
    EXPECT_TRUE(calls[8].succeeded);
    EXPECT_FALSE(calls[9].succeeded);
    EXPECT_EQ(CallLog::callsOf("BASS_StreamFree").size(), 2U);
  }
  // The stream is already freed here, but a failing call is logged too while a scope is open. A
  // count that stays at ten therefore shows that logging has stopped, and that the entries can
  // still be read after the scope.
  BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_VOLUME, 1);
  EXPECT_EQ(CallLog::calls().size(), 10U) << "nothing after the scope";
}

}  // namespace
}  // namespace audio_test
