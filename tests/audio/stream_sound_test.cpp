// What decoding streams sound like: which SoundFont and preset each channel plays, live events,
// seeking, font volume and effects, measured on the rendered audio.

#include "platform/audio/bass_fx.h"
#include "tests/audio/engine_fixture.h"

namespace audio_test {
namespace {

using testing_support::MidiFixture;
using testing_support::Sf2Builder;
using testing_support::Waveform;
using testing_support::sf2PitchHz;

constexpr int kKey = 69;                    // sine and noise at 441 Hz, square at 882, saw at 220.5
constexpr double kAudible = -50.0;          // dB: a tone this strong is clearly there
constexpr double kAbsent = -80.0;           // dB: nothing of it

double levelAt(const Samples& samples, double from, double to, double frequency) {
  return toneDb(channelOf(samples, 0, from, to), frequency);
}

class StreamSound : public EngineTest {};

TEST_F(StreamSound, AHeldNotePlaysItsPresetsPitchWhileItIsHeld) {
  useFonts({loadStandardFont()});
  const Samples sine = renderAll(openDecoding(heldNote(0, 0, kKey, 1.0).track().at(2880).text("end")));
  EXPECT_GT(levelAt(sine, 0.2, 0.9, 441.0), kAudible);
  EXPECT_LT(levelAt(sine, 0.2, 0.9, 882.0), levelAt(sine, 0.2, 0.9, 441.0) - 30) << "a sine has no overtones";
  EXPECT_LT(rmsDb(channelOf(sine, 0, 1.4, 1.5)), kAbsent) << "released";
}

TEST_F(StreamSound, FontListEntriesResolveEachChannelsPresetFirstMatchFirst) {
  const HSOUNDFONT main = loadFont(Sf2Builder("Main").preset(0, "Sine", Waveform::Sine).preset(5, "Sine 5", Waveform::Sine),
                                   QStringLiteral("main.sf2"));
  const HSOUNDFONT own = loadFont(Sf2Builder("Own").preset(5, "Saw", Waveform::Saw), QStringLiteral("own.sf2"));
  const BASS_MIDI_FONT list[] = {{own, 5, 0}, {main, -1, 0}};
  ASSERT_TRUE(BASS_MIDI_StreamSetFonts(0, list, 2));
  MidiFixture song(480);
  song.track().at(0).programChange(0, 5).programChange(1, 0).noteOn(0, kKey, 100).at(960).noteOff(0, kKey);
  song.track().at(960).noteOn(1, kKey, 100).at(1920).noteOff(1, kKey);
  const Samples samples = renderAll(openDecoding(song));
  EXPECT_GT(levelAt(samples, 0.1, 0.9, sf2PitchHz(Waveform::Saw, kKey)), kAudible) << "channel 0: program 5 of Own";
  EXPECT_GT(levelAt(samples, 1.3, 1.9, 441.0), kAudible) << "channel 1: program 0 of Main";
  EXPECT_LT(levelAt(samples, 1.3, 1.9, sf2PitchHz(Waveform::Saw, kKey)), kAbsent);
}

TEST_F(StreamSound, AStreamSwitchesToANewFontListAtOnceAndKeepsAFreedFont) {
  const HSOUNDFONT sine = loadFont(Sf2Builder("Sine").preset(0, "Sine", Waveform::Sine), QStringLiteral("sine.sf2"));
  const HSOUNDFONT saw = loadFont(Sf2Builder("Saw").preset(0, "Saw", Waveform::Saw), QStringLiteral("saw.sf2"));
  useFonts({sine});
  const HSTREAM stream = openDecoding(heldNote(0, 0, kKey, 2.0));
  ASSERT_TRUE(BASS_MIDI_FontFree(sine));
  std::vector<std::int16_t> first(44100);
  ASSERT_EQ(BASS_ChannelGetData(stream, first.data(), 88200), 88200U);
  EXPECT_GT(toneDb(channelOf(Samples(first.begin(), first.end()), 0, 0.1, 0.5), 441.0), kAudible)
      << "the stream still plays the font whose handle was freed";
  const BASS_MIDI_FONT list{saw, -1, 0};
  ASSERT_TRUE(BASS_MIDI_StreamSetFonts(stream, &list, 1));
  BASS_MIDI_FONT read{};
  EXPECT_EQ(BASS_MIDI_StreamGetFonts(stream, &read, 1), 1U);
  EXPECT_EQ(read.font, saw);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_NOTE, kKey | (100 << 8)));
  const Samples rest = renderAll(stream);
  EXPECT_GT(levelAt(rest, 0.2, 1.0, sf2PitchHz(Waveform::Saw, kKey)), kAudible) << "a new note plays the new font";
}

TEST_F(StreamSound, TheDrumChannelPlaysKitsOfBank128) {
  const HSOUNDFONT main = loadFont(Sf2Builder("Main")
                                       .preset(0, "Sine", Waveform::Sine)
                                       .drumKit(0, "Standard", Waveform::Noise)
                                       .drumKit(8, "Room", Waveform::Saw),
                                   QStringLiteral("main.sf2"));
  const HSOUNDFONT drums = loadFont(Sf2Builder("Drums").drumKit(0, "Square Kit", Waveform::Square), QStringLiteral("drums.sf2"));
  ASSERT_STREQ(BASS_MIDI_FontGetPreset(main, 8, 128), "Room");
  EXPECT_EQ(BASS_MIDI_FontGetPreset(main, 1, 128), nullptr);
  useFonts({main});
  const auto drumSong = [](int kit) {
    MidiFixture song(480);
    song.track().at(0).programChange(9, static_cast<std::uint8_t>(kit)).noteOn(9, kKey, 100).at(960).noteOff(9, kKey);
    return song;
  };
  const Samples room = renderAll(openDecoding(drumSong(8)));
  EXPECT_GT(levelAt(room, 0.1, 0.45, sf2PitchHz(Waveform::Saw, kKey)), kAudible) << "kit 8 of the main font";

  const BASS_MIDI_FONT withDrums[] = {{drums, 0, 128}, {main, -1, 0}};
  ASSERT_TRUE(BASS_MIDI_StreamSetFonts(0, withDrums, 2));
  const Samples own = renderAll(openDecoding(drumSong(0)));
  EXPECT_GT(levelAt(own, 0.1, 0.45, sf2PitchHz(Waveform::Square, kKey)), kAudible) << "kit 0 of the drum entry";
  const Samples missing = renderAll(openDecoding(drumSong(30)));
  EXPECT_GT(levelAt(missing, 0.1, 0.45, sf2PitchHz(Waveform::Square, kKey)), kAudible) << "a missing kit plays kit 0";
}

TEST_F(StreamSound, AChannelAtVolumeZeroIsAbsentFromTheRender) {
  useFonts({loadStandardFont()});
  MidiFixture song(480);
  song.track().at(0).programChange(1, 1).noteOn(0, kKey, 100).noteOn(1, kKey, 100).at(960).controller(1, 7, 100);
  song.at(1920).noteOff(0, kKey).noteOff(1, kKey);
  const HSTREAM stream = openDecoding(song);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 1, MIDI_EVENT_VOLUME, 0));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 1, MIDI_EVENT_VOLUME), 0U);
  const Samples samples = renderAll(stream);
  EXPECT_GT(levelAt(samples, 0.1, 0.9, 441.0), kAudible) << "channel 0 plays on";
  EXPECT_LT(levelAt(samples, 0.1, 0.9, 882.0), kAbsent) << "channel 1 is muted";
  EXPECT_GT(levelAt(samples, 1.1, 1.9, 882.0), kAudible) << "the song's own volume overrides the live one";
}

TEST_F(StreamSound, ANoteOffEndsTheNoteItsNoteOnStartedWhateverTheTranspositionSince) {
  useFonts({loadStandardFont()});
  const HSTREAM stream = openDecoding(heldNote(0, 0, kKey, 1.0).track().at(2880).text("end"));
  std::vector<std::int16_t> first(44100);  // half a second
  ASSERT_EQ(BASS_ChannelGetData(stream, first.data(), 88200), 88200U);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_TRANSPOSE, 112));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_TRANSPOSE), 112U);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_NOTE, kKey | (100 << 8)));
  const Samples rest = renderAll(stream);
  EXPECT_GT(levelAt(rest, 0.1, 0.4, 882.0), kAudible) << "a note-on after the transposition is an octave up";
  EXPECT_LT(rmsDb(channelOf(rest, 0, 0.9, 1.0)), kAbsent) << "the song's note-off ended both notes";
}

TEST_F(StreamSound, ALiveProgramChangeSelectsThroughTheFontList) {
  useFonts({loadStandardFont()});
  const HSTREAM stream = openDecoding(heldNote(0, 0, kKey, 1.0));
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_PROGRAM, 1));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_PROGRAM), 1U);
  const Samples samples = renderAll(stream);
  EXPECT_LT(levelAt(samples, 0.1, 0.9, 882.0), kAbsent) << "the song's own program 0 came after the live one";
  EXPECT_FALSE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_PROGRAM, 128));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  EXPECT_FALSE(BASS_MIDI_StreamEvent(stream, 16, MIDI_EVENT_PROGRAM, 1));
  EXPECT_FALSE(BASS_MIDI_StreamEvent(stream, 0, 9999, 1));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

TEST_F(StreamSound, SeekingStopsTheNotesAndRestoresTheSongsProgramsAndControllers) {
  useFonts({loadStandardFont()});
  MidiFixture song(480);
  song.track().at(0).programChange(0, 1).controller(0, 10, 0).noteOn(0, 60, 100).at(480).programChange(0, 0);
  song.at(960).noteOn(0, kKey, 100).at(1920).noteOff(0, kKey).noteOff(0, 60);
  const HSTREAM stream = openDecoding(song);
  std::vector<std::int16_t> start(8820);
  ASSERT_NE(BASS_ChannelGetData(stream, start.data(), 17640), 0xFFFFFFFFU);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_PROGRAM, 1));
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_PAN, 64));
  ASSERT_TRUE(BASS_ChannelSetPosition(stream, BASS_ChannelSeconds2Bytes(stream, 0.75), BASS_POS_BYTE));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_PROGRAM), 0U);
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_PAN), 0U);
  const Samples after = renderAll(stream);
  EXPECT_LT(rmsDb(channelOf(after, 0, 0.05, 0.2)), kAbsent) << "the held note stopped";
  EXPECT_GT(levelAt(after, 0.3, 1.2, 441.0), kAudible) << "program 0 restored";
  EXPECT_LT(rmsDb(channelOf(after, 1, 0.3, 1.2)), rmsDb(channelOf(after, 0, 0.3, 1.2)) - 20) << "pan left restored";
}

TEST_F(StreamSound, ALiveTempoChangesThePaceNotThePositionsScale) {
  useFonts({loadStandardFont()});
  MidiFixture song(480);
  song.track().at(0).noteOn(0, kKey, 100).at(1920).noteOff(0, kKey);
  const HSTREAM stream = openDecoding(song);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_TEMPO, 1000000));
  EXPECT_EQ(BASS_MIDI_StreamGetEvent(stream, 0, MIDI_EVENT_TEMPO), 500000U) << "the song's own tempo";
  std::vector<std::int16_t> block(88200);
  ASSERT_EQ(BASS_ChannelGetData(stream, block.data(), 176400), 176400U);
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 88200U) << "a second at half speed is half a second";
  EXPECT_EQ(renderAll(stream).size() * 2, (352800U - 88200U) * 2) << "the rest at half speed takes twice as long";
}

TEST_F(StreamSound, AFileTempoEventOverridesALiveTempo) {
  MidiFixture song(480);
  song.track().at(0).noteOn(0, kKey, 100).at(480).tempo(500000).at(1920).noteOff(0, kKey);
  const HSTREAM stream = openDecoding(song);
  ASSERT_TRUE(BASS_MIDI_StreamEvent(stream, 0, MIDI_EVENT_TEMPO, 250000));
  const Samples samples = renderAll(stream);
  EXPECT_EQ(samples.size() * 2, (11025U + 66150U) * 4) << "the first beat at double speed, the rest as written";
}

TEST_F(StreamSound, FontVolumeScalesWhatTheFontPlays) {
  const HSOUNDFONT font = loadStandardFont();
  useFonts({font});
  const auto level = [&] { return rmsDb(channelOf(renderAll(openDecoding(heldNote(0, 0, kKey, 1.0))), 0, 0.2, 0.8)); };
  const double full = level();
  ASSERT_TRUE(BASS_MIDI_FontSetVolume(font, 0.5F));
  EXPECT_FLOAT_EQ(BASS_MIDI_FontGetVolume(font), 0.5F);
  EXPECT_NEAR(level() - full, -6.02, 0.3);
  ASSERT_TRUE(BASS_MIDI_FontSetVolume(font, 0.0F));
  EXPECT_LT(level(), kAbsent);
}

TEST_F(StreamSound, TheStreamVolumeAttributeScalesTheOutput) {
  useFonts({loadStandardFont()});
  const Samples full = renderAll(openDecoding(heldNote(0, 0, kKey, 1.0)));
  const HSTREAM stream = openDecoding(heldNote(0, 0, kKey, 1.0));
  ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.25F));
  float volume = 0;
  ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &volume));
  EXPECT_FLOAT_EQ(volume, 0.25F);
  EXPECT_NEAR(rmsDb(channelOf(renderAll(stream), 0, 0.2, 0.8)) - rmsDb(channelOf(full, 0, 0.2, 0.8)), -12.04, 0.1);
}

TEST_F(StreamSound, ThePeakingEqualiserLiftsItsBandByItsGain) {
  useFonts({loadStandardFont()});
  constexpr int kHighKey = 90;  // 1484 Hz
  const double high = sf2PitchHz(Waveform::Sine, kHighKey);
  MidiFixture song(480);
  song.track().at(0).noteOn(0, kHighKey, 80).noteOn(1, kKey, 80).at(1920).noteOff(0, kHighKey).noteOff(1, kKey);
  const Samples plain = renderAll(openDecoding(song));
  const HSTREAM stream = openDecoding(song);
  const HFX eq = BASS_ChannelSetFX(stream, BASS_FX_BFX_PEAKEQ, 0);
  ASSERT_NE(eq, 0U);
  const BASS_BFX_PEAKEQ band{0, 1.0F, 0.0F, 1500.0F, 10.0F, BASS_BFX_CHANALL};
  ASSERT_TRUE(BASS_FXSetParameters(eq, &band));
  BASS_BFX_PEAKEQ read{0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(BASS_FXGetParameters(eq, &read));
  EXPECT_FLOAT_EQ(read.fGain, 10.0F);
  const Samples lifted = renderAll(stream);
  EXPECT_NEAR(levelAt(lifted, 0.5, 1.5, high) - levelAt(plain, 0.5, 1.5, high), 10.0, 0.5);
  EXPECT_NEAR(levelAt(lifted, 0.5, 1.5, 441.0) - levelAt(plain, 0.5, 1.5, 441.0), 0.0, 1.5);
  EXPECT_FALSE(BASS_ChannelSetFX(stream, 0x12345, 0));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
  ASSERT_TRUE(BASS_ChannelRemoveFX(stream, eq));
  EXPECT_FALSE(BASS_FXSetParameters(eq, &band));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(StreamSound, DecayEndRendersTheReleaseAfterTheLastEvent) {
  useFonts({loadStandardFont()});
  MidiFixture song(480);
  song.track().at(0).noteOn(0, kKey, 100).at(480).endOfTrack();  // the note is still held at the end
  const HSTREAM cut = openDecoding(song);
  EXPECT_EQ(renderAll(cut).size() * 2, 88200U);
  const HSTREAM decaying = openDecoding(song, BASS_MIDI_DECAYEND);
  const Samples samples = renderAll(decaying);
  EXPECT_GT(samples.size() * 2, 88200U);
  EXPECT_EQ(BASS_ChannelGetLength(decaying, BASS_POS_BYTE), 88200U) << "the decay is not part of the length";
  EXPECT_LT(rmsDb(channelOf(samples, 0, static_cast<double>(samples.size() / 2) / kRate - 0.01, 100)), kAbsent);
}

}  // namespace
}  // namespace audio_test
