// Lengths, positions and time conversions of MIDI streams, by the song's own tempo map.

#include "tests/audio/engine_fixture.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_paths.h"

namespace audio_test {
namespace {

using testing_support::MidiFixture;

// Four quarter notes at 120 bpm: two seconds.
MidiFixture fourBeats(std::uint32_t tempo = 500000) {
  MidiFixture song(480);
  song.track().at(0).tempo(tempo).noteOn(0, 60, 100).at(1920).noteOff(0, 60);
  return song;
}

class StreamPositions : public EngineTest {};

TEST_F(StreamPositions, FourBeatsAt120BpmLastTwoSeconds) {
  const HSTREAM stream = openDecoding(fourBeats());
  EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_BYTE), 352800U);
  EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_MIDI_TICK), 1920U);
  EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(stream, 352800), 2.0);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, 2.0), 352800U);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, 0.00001), 0U) << "whole frames only";
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 0U);
}

TEST_F(StreamPositions, DecodingDeliversExactlyTheLengthThenEnds) {
  loadStandardFont();
  const HSTREAM stream = openDecoding(fourBeats());
  std::vector<std::int16_t> block(10000);
  ASSERT_EQ(BASS_ChannelGetData(stream, block.data(), 20000), 20000U);
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 20000U);
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_MIDI_TICK), 108U) << "5000 frames of 22.05 per tick";
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  const Samples rest = renderAll(stream);
  EXPECT_EQ(rest.size() * 2 + 20000, 352800U);
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(BASS_ChannelGetData(stream, block.data(), 20000), 0xFFFFFFFFU);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ENDED);
}

TEST_F(StreamPositions, ATempoTwiceAsFastHalvesTheLength) {
  const HSTREAM stream = openDecoding(fourBeats(250000));
  EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_BYTE), 352800U / 2);
}

TEST_F(StreamPositions, ATempoChangeMidwayCountsFromWhereItStands) {
  MidiFixture song(480);
  song.track().at(0).noteOn(0, 60, 100).at(960).tempo(250000).at(1920).noteOff(0, 60);
  const HSTREAM stream = openDecoding(song);
  EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_BYTE), (44100U + 22050U) * 4);
}

TEST_F(StreamPositions, SettingThePositionInBytesOrTicks) {
  loadStandardFont();
  const HSTREAM stream = openDecoding(fourBeats());
  ASSERT_TRUE(BASS_ChannelSetPosition(stream, 176400, BASS_POS_BYTE));
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 176400U);
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_MIDI_TICK), 960U);
  EXPECT_EQ(renderAll(stream).size() * 2, 176400U);
  ASSERT_TRUE(BASS_ChannelSetPosition(stream, 480, BASS_POS_MIDI_TICK)) << "a stream that ended plays again";
  EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 88200U);
  EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  EXPECT_FALSE(BASS_ChannelSetPosition(stream, 352804, BASS_POS_BYTE));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
}

TEST_F(StreamPositions, TheTempoMapOfARealSongGivesMidosLength) {
  const QString path = testing_support::testDataFile(QStringLiteral("Schubert_Standchen.mid"));
  const QByteArray mido = testing_support::runPython(
      QStringLiteral("import mido, sys\n"
                     "f = mido.MidiFile(sys.argv[1])\n"
                     "print(repr(f.length))\n"
                     "print(sum(1 for t in f.tracks for m in t if m.type == 'set_tempo'))\n"),
      {path});
  const QList<QByteArray> lines = mido.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);
  ASSERT_GE(lines[1].toInt(), 72) << "the song this test is about";
  const HSTREAM stream = openDecoding(path);
  const double seconds = BASS_ChannelBytes2Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE));
  EXPECT_NEAR(seconds, lines[0].toDouble(), 1.0 / kRate);
}

TEST_F(StreamPositions, LengthsOfRealSongsAgreeWithMido) {
  for (const char* name : {"mozart_konigdernacht.mid", "lindaamiga.mid", "twinkle.kar", "test.mid"}) {
    const QString path = testing_support::testDataFile(QString::fromLatin1(name));
    const double mido = testing_support::runPython(
                            QStringLiteral("import mido, sys\nprint(repr(mido.MidiFile(sys.argv[1]).length))"), {path})
                            .trimmed()
                            .toDouble();
    const HSTREAM stream = openDecoding(path);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE)), mido, 1.0 / kRate)
        << name;
  }
}

struct BadOpen {
  const char* name;
  QByteArray content;  // null: the file is not created
  DWORD flags;
  int error;
};

class StreamRefusals : public EngineTest, public testing::WithParamInterface<BadOpen> {};

TEST_P(StreamRefusals, FailWithTheirCode) {
  const QString path = scratchPath(QString::fromLatin1(GetParam().name));
  if (!GetParam().content.isNull()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
  }
  const QByteArray utf8 = path.toUtf8();
  EXPECT_EQ(BASS_MIDI_StreamCreateFile(kFalse, utf8.constData(), 0, 0, GetParam().flags, 44100), 0U);
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StreamRefusals,
    testing::Values(BadOpen{"missing.mid", QByteArray(), BASS_STREAM_DECODE, BASS_ERROR_FILEOPEN},
                    BadOpen{"text.mid", QByteArray("hello, not a song"), BASS_STREAM_DECODE, BASS_ERROR_FILEFORM},
                    BadOpen{"smpte.mid", QByteArray("MThd\0\0\0\6\0\0\0\1\xE7\x28", 14), BASS_STREAM_DECODE,
                            BASS_ERROR_FILEFORM},
                    // One tick at the slowest tempo lasts 16.8 s: 5200 ticks are over a day.
                    BadOpen{"day_long.mid",
                            QByteArray::fromStdString(MidiFixture(1).track().tempo(0xFFFFFF).at(5200).noteOn(0, 60, 1).bytes()),
                            BASS_STREAM_DECODE, BASS_ERROR_FILEFORM},
                    BadOpen{"nodevice.mid", MidiFixture(480).track().noteOn(0, 60, 1).bytes().c_str(), 0,
                            BASS_ERROR_INIT},
                    BadOpen{"float.mid", QByteArray("x"), BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT, BASS_ERROR_FORMAT}));

TEST_F(StreamPositions, AStreamOpensFromMemoryAndFromAUtf16Path) {
  const std::string bytes = fourBeats().bytes();
  const HSTREAM fromMemory =
      BASS_MIDI_StreamCreateFile(kTrue, bytes.data(), 0, bytes.size(), BASS_STREAM_DECODE, 0);
  ASSERT_NE(fromMemory, 0U);
  EXPECT_EQ(BASS_ChannelGetLength(fromMemory, BASS_POS_BYTE), 352800U) << "rate 0 without a device is 44100";
  const QString path = saveSong(fourBeats(), QStringLiteral("n\u00E4me.mid"));
  const HSTREAM fromPath = BASS_MIDI_StreamCreateFile(kFalse, path.utf16(), 0, 0, BASS_STREAM_DECODE | BASS_UNICODE, 0);
  ASSERT_NE(fromPath, 0U);
  BASS_CHANNELINFO info{};
  ASSERT_TRUE(BASS_ChannelGetInfo(fromPath, &info));
  EXPECT_EQ(info.freq, 44100U);
  EXPECT_EQ(info.chans, 2U);
  EXPECT_EQ(info.flags & BASS_STREAM_DECODE, BASS_STREAM_DECODE);
  EXPECT_EQ(info.ctype, BASS_CTYPE_STREAM_MIDI);
}

TEST_F(StreamPositions, ThePlayingRateIsTheDevicesWhenNoneIsGiven) {
  ASSERT_TRUE(BASS_Init(0, 22050, 0, nullptr, nullptr));
  const std::string bytes = fourBeats().bytes();
  const HSTREAM stream = BASS_MIDI_StreamCreateFile(kTrue, bytes.data(), 0, bytes.size(), 0, 0);
  ASSERT_NE(stream, 0U);
  EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_BYTE), 352800U / 2);
}

}  // namespace
}  // namespace audio_test
