/*
 * Builds a song with MidiFixture, saves it and compares what mido prints with the expected lines,
 * so the fixture that other tests rely on is checked by a reader outside this project.
 */
#include "tests/smf/mido_reader.h"
#include "tests/support/midi_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(MidiFixture, MidoReadsWhatWasBuilt) {
  QTemporaryDir folder;
  // at() takes an absolute tick that starts from 0 again in each track, while after() counts from
  // the previous event: the note off comes 48 ticks after the note at 192. The time signature's 2
  // is a power of two, so mido shows a denominator of 4. Byte 0xE8 is è in Latin-1.
  const QString path = testing_support::MidiFixture(192)
                           .track().tempo(400000).timeSignature(3, 2).text("Titolo \xE8").at(96).lyric("La")
                           .track().programChange(2, 19).controller(2, 7, 100).at(192).noteOn(2, 64, 90)
                           .after(48).noteOff(2, 64).sysEx("\x7E\x7F\x09\x01").endOfTrack()
                           .save(folder.filePath("built.mid"));
  EXPECT_EQ(smf_test::midoMessages(path),
            std::vector<std::string>({
                "type 1 ticks_per_beat 192",
                "track 0",
                "MetaMessage('set_tempo', tempo=400000, time=0)",
                "MetaMessage('time_signature', numerator=3, denominator=4, clocks_per_click=24, "
                "notated_32nd_notes_per_beat=8, time=0)",
                "MetaMessage('text', text='Titolo è', time=0)",
                "MetaMessage('lyrics', text='La', time=96)",
                "MetaMessage('end_of_track', time=0)",
                "track 1",
                "Message('program_change', channel=2, program=19, time=0)",
                "Message('control_change', channel=2, control=7, value=100, time=0)",
                "Message('note_on', channel=2, note=64, velocity=90, time=192)",
                "Message('note_off', channel=2, note=64, velocity=0, time=48)",
                "Message('sysex', data=(126, 127, 9, 1), time=0)",
                "MetaMessage('end_of_track', time=0)",
            }));
}

}  // namespace
