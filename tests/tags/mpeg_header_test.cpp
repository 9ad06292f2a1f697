// The MPEG texts of the information record: first frame header, bit-rate tables, length and size
// texts, the Xing frame count, the ID3v2 tags in front of the audio, and real files from lame
// checked against mutagen and ffprobe.

#include "tags/mmp3.h"
#include "tests/tags/mp3_file_test.h"
#include "tests/tags/mp3_fixtures.h"
#include "tests/tags/outside_tools.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using tags::GetMp3Info;
using tags::Mmp3;
using tags::Mp3Info;
using namespace tags_test;

// The first 48 bytes of a frame with a Xing header holding frameCount (its bytes 44 to 47).
QByteArray xingFrame(std::array<std::uint8_t, 4> frameCount) {
  // Zeros fill the header up to byte 35, "Xing" takes bytes 36 to 39 and four zero flag bytes 40
  // to 43. The 36 is the header plus the 32 bytes of side information in an MPEG 1 stereo frame,
  // behind which a Xing header stands.
  QByteArray frame = frameHeader(0xFB, 0x90, 0x44).leftJustified(36, '\0') + "Xing" + QByteArray(4, '\0');
  for (std::uint8_t byte : frameCount) frame += static_cast<char>(byte);
  return frame;
}

class MpegHeaderTest : public Mp3FileTest {
 protected:
  QString synthetic(const QByteArray& head, qint64 length) {
    // The name is the same on each call, so a new file replaces the last one: read a file with
    // GetMp3Info before making the next.
    const QString path = folder_.filePath(QStringLiteral("synthetic.mp3"));
    writeSparseFile(path, head, length);
    return path;
  }

  // A frame header at offset 0 with a Xing header holding frameCount (its bytes 44 to 47).
  QString xingFile(std::array<std::uint8_t, 4> frameCount, qint64 length) {
    return synthetic(xingFrame(frameCount), length);
  }
};

struct HeaderCase {
  const char* what;
  std::uint8_t versionAndLayer, rate, mode;
  qint64 length;
  Mp3Info expected;
};

// The texts are all of one type, so two swapped arguments still compile. An argument of "" stands
// for a field that was never filled, since Qt compares an empty and a null QString as equal.
Mp3Info mpegTexts(const char* version, const char* layer, const char* crc, const char* frequency, const char* bitrate,
                  const char* length, const char* mode, const char* copyright, const char* original,
                  const char* emphasis, const char* size) {
  Mp3Info info;
  info.Version = QString::fromLatin1(version);
  info.Layer = QString::fromLatin1(layer);
  info.CRC = QString::fromLatin1(crc);
  info.Frequency = QString::fromLatin1(frequency);
  info.Bitrate = QString::fromLatin1(bitrate);
  info.Length = QString::fromLatin1(length);
  info.Mode = QString::fromLatin1(mode);
  info.Copyright = QString::fromLatin1(copyright);
  info.Original = QString::fromLatin1(original);
  info.Emphasis = QString::fromLatin1(emphasis);
  info.Size = QString::fromLatin1(size);
  return info;
}

// Uses EXPECT for each field, so one wrong text does not hide the others. Spare is held against an
// empty text, whatever expected has in it.
void expectMpegTexts(const Mp3Info& actual, const Mp3Info& expected) {
  EXPECT_EQ(actual.Version, expected.Version);
  EXPECT_EQ(actual.Layer, expected.Layer);
  EXPECT_EQ(actual.CRC, expected.CRC);
  EXPECT_EQ(actual.Frequency, expected.Frequency);
  EXPECT_EQ(actual.Bitrate, expected.Bitrate);
  EXPECT_EQ(actual.Length, expected.Length);
  EXPECT_EQ(actual.Mode, expected.Mode);
  EXPECT_EQ(actual.Copyright, expected.Copyright);
  EXPECT_EQ(actual.Original, expected.Original);
  EXPECT_EQ(actual.Emphasis, expected.Emphasis);
  EXPECT_EQ(actual.Size, expected.Size);
  EXPECT_EQ(actual.Spare, QString());
}

TEST_F(MpegHeaderTest, FrameHeaderFieldsBecomeTheirTexts) {
  // Length is bytes * 8 / bit rate with the fraction dropped: 3,670,016 * 8 / 128,000 = 229.4 s
  // gives "03:49". Size is in units of 1,048,576 bytes with at most two decimals and no trailing
  // zeros, so 131,072 bytes are 0.125 and become "0.12 MB". The lowest bit of versionAndLayer is 0
  // when the frame has a CRC: 0xFA gives "Yes", 0xFB "No".
  const HeaderCase cases[] = {
      {"MPEG 1 layer III, 128 kbit/s, joint stereo", 0xFB, 0x90, 0x44, 4'000'000,
       mpegTexts("MPEG 1.0", "layer 3", "No", "44100 Hz", "128 Kbps", "04:10", "Joint Stereo", "No", "Yes", "None",
                 "3.81 MB")},
      {"CRC, 48000 Hz, mono, 50/15 emphasis, size of a half megabyte", 0xFA, 0x94, 0xC1, 3'670'016,
       mpegTexts("MPEG 1.0", "layer 3", "Yes", "48000 Hz", "128 Kbps", "03:49", "Mono", "No", "No", "50/15 microsec",
                 "3.5 MB")},
      {"MPEG 2 layer II, 16000 Hz, 2 channel, copyright, invalid emphasis", 0xF5, 0x88, 0x8A, 800'000,
       mpegTexts("MPEG 2.0", "layer 2", "No", "16000 Hz", "64 Kbps", "01:40", "2 Channel", "Yes", "No", "invalid",
                 "0.76 MB")},
      {"MPEG 1 layer I over an hour, 32000 Hz, CITT emphasis", 0xFF, 0x9C, 0x03, 59'600'000,
       mpegTexts("MPEG 1.0", "layer 1", "No", "32000 Hz", "128 Kbps", "01:02:05", "Stereo", "No", "No", "CITT j. 17",
                 "56.84 MB")},
      {"MPEG 2 layer III, 22050 Hz, a size halfway between hundredths", 0xF3, 0x10, 0x40, 131'072,
       mpegTexts("MPEG 2.0", "layer 3", "No", "22050 Hz", "8 Kbps", "02:11", "Joint Stereo", "No", "No", "None",
                 "0.12 MB")},
      {"MPEG 2 layer I, CRC, 24000 Hz, a whole megabyte", 0xF6, 0x64, 0x40, 1'048'576,
       mpegTexts("MPEG 2.0", "layer 1", "Yes", "24000 Hz", "48 Kbps", "02:54", "Joint Stereo", "No", "No", "None",
                 "1 MB")},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectMpegTexts(GetMp3Info(synthetic(frameHeader(c.versionAndLayer, c.rate, c.mode), c.length)), c.expected);
  }
}

TEST_F(MpegHeaderTest, LengthInSecondsComesFromFileLengthAndBitRate) {
  GetMp3Info(synthetic(frameHeader(0xFB, 0x90, 0x44), 4'000'000));
  // 4,000,000 bytes * 8 / 128,000 bit/s = 250 s. The number is read from Mmp3() and not from the
  // returned record, so it is state that outlives the call.
  EXPECT_EQ(Mmp3().LengthSeconds, 250);
}

TEST_F(MpegHeaderTest, BitRateIndexesUseTheLayerThreeTables) {
  constexpr std::array<int, 16> mpeg1 = {24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 320};
  constexpr std::array<int, 16> mpeg2 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176};
  for (int index = 0; index < 16; ++index) {
    SCOPED_TRACE(index);
    // The bit-rate index is the upper four bits of the rate byte; the lower bits stay 0, so only
    // the index changes. Index 9 must give 128 for MPEG 1 (0xFD, a layer II header) and 80 for
    // MPEG 2 (0xF3, layer III).
    const auto rate = static_cast<std::uint8_t>(index << 4);
    EXPECT_EQ(GetMp3Info(synthetic(frameHeader(0xFD, rate, 0), 1'000'000)).Bitrate,
              QStringLiteral("%1 Kbps").arg(mpeg1[static_cast<std::size_t>(index)]));
    // MPEG 2 index 0 is a bit rate of zero, whose text is a bare "0" without " Kbps";
    // ZeroBitRateStopsBeforeTheLength covers it.
    if (index > 0) {
      EXPECT_EQ(GetMp3Info(synthetic(frameHeader(0xF3, rate, 0), 1'000'000)).Bitrate,
                QStringLiteral("%1 Kbps").arg(mpeg2[static_cast<std::size_t>(index)]));
    }
  }
}

TEST_F(MpegHeaderTest, ZeroBitRateStopsBeforeTheLength) {
  // Sets LengthSeconds to 250 first, so that the last check can tell a kept value from one that
  // was reset.
  GetMp3Info(synthetic(frameHeader(0xFB, 0x90, 0x44), 4'000'000));
  const Mp3Info info = GetMp3Info(synthetic(frameHeader(0xF3, 0x00, 0x44), 4'000'000));
  // The fields up to the bit rate are filled and those after it stay empty, even the mode, for
  // which 0x44 would otherwise give "Joint Stereo".
  expectMpegTexts(info, mpegTexts("MPEG 2.0", "layer 3", "No", "22050 Hz", "0", "", "", "", "", "", ""));
  EXPECT_EQ(Mmp3().LengthSeconds, 250) << "keeps the length of the previous file";
}

TEST_F(MpegHeaderTest, XingFrameCountGivesTheVbrLengthAndBitRate) {
  // 172 frames: 57 are not counted, then 38 a second and 39 every third second.
  const Mp3Info info = GetMp3Info(xingFile({0x00, 0x00, 0x00, 172}, 100'000));
  EXPECT_EQ(info.Length, QStringLiteral("00:03"));
  EXPECT_EQ(info.Bitrate, QStringLiteral("266 Kbit (VBR)"));  // 100000 bytes * 8 / 3 s
  EXPECT_EQ(info.Size, QStringLiteral("0.1 MB"));
  // 100,000 bytes * 8 / 128,000 bit/s = 6.25 s, cut to 6. The record's Length and this number
  // therefore differ for a file with a Xing header.
  EXPECT_EQ(Mmp3().LengthSeconds, 6) << "still estimated from the first frame's bit rate";
}

TEST_F(MpegHeaderTest, XingFrameCountUsesItsLowThreeBytes) {
  // The count has its highest byte first. The 0x7F there is dropped, which leaves the 172 frames
  // of the test above; 00 01 00 00 is 65,536 frames, so the second byte must still count.
  EXPECT_EQ(GetMp3Info(xingFile({0x7F, 0x00, 0x00, 172}, 100'000)).Length, QStringLiteral("00:03"));
  EXPECT_EQ(GetMp3Info(xingFile({0x00, 0x01, 0x00, 0x00}, 100'000)).Length, QStringLiteral("28:29"));
}

TEST_F(MpegHeaderTest, XingFrameCountTooSmallForASecondLeavesTheLaterFieldsEmpty) {
  // All 57 frames fall under those that are not counted, which leaves zero seconds. The bit rate
  // then keeps the first frame's number without a unit, and nothing behind it is filled.
  const Mp3Info info = GetMp3Info(xingFile({0, 0, 0, 57}, 100'000));
  expectMpegTexts(info, mpegTexts("MPEG 1.0", "layer 3", "No", "44100 Hz", "128", "", "", "", "", "", ""));
}

TEST_F(MpegHeaderTest, OnlyTheFirst4096BytesAreSearched) {
  const auto headerAt = [&](qsizetype offset) {
    return GetMp3Info(synthetic(QByteArray(offset, '\0') + frameHeader(0xFB, 0x90, 0x44), 100'000)).Version;
  };
  // These two offsets pin the edge of the search. A header at 4091 ends at byte 4094 and is found;
  // one at 4092 would end at 4095, the last of the 4096 bytes, and is not taken.
  EXPECT_EQ(headerAt(4091), QStringLiteral("MPEG 1.0"));
  EXPECT_EQ(headerAt(4092), QString());
  expectMpegTexts(GetMp3Info(synthetic(QByteArray(5000, '\0') + frameHeader(0xFB, 0x90, 0x44), 100'000)), Mp3Info());
}

TEST_F(MpegHeaderTest, TheSearchStartsBehindTheId3v2TagsAtTheStartOfTheFile) {
  // The byte-order mark FF FE of a UTF-16 text passes for a frame sync.
  const QByteArray texts3 = id3v2TextFrame(3, "TIT2", QStringLiteral("Twinkle"));
  const QByteArray texts4 = id3v2TextFrame(4, "TIT2", QStringLiteral("Twinkle"));
  const struct {
    const char* what;
    QByteArray tags;
  } cases[] = {
      {"ID3v2.3 tag", id3v2Tag(3, texts3)},
      {"ID3v2.4 tag with a footer", id3v2Tag(4, texts4, true)},
      {"two tags back to back", id3v2Tag(4, texts4, true) + id3v2Tag(3, texts3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the layer because the version could not tell the frames apart: read as a header, FF
    // FE is MPEG 1 as well, but layer I.
    const auto layerAt = [&](qsizetype offset) {
      return GetMp3Info(synthetic(c.tags + QByteArray(offset, '\0') + frameHeader(0xFB, 0x90, 0x44), 100'000)).Layer;
    };
    EXPECT_EQ(layerAt(0), QStringLiteral("layer 3"));
    // Also proves that the skip ends exactly behind the tags. A version 2.4 footer is ten bytes
    // that the tag's size field leaves out; a search starting at the footer would have this frame
    // at 4101, out of reach.
    EXPECT_EQ(layerAt(4091), QStringLiteral("layer 3"));
    EXPECT_EQ(layerAt(4092), QString()) << "the 4096 bytes behind the tags are searched";
  }
}

TEST_F(MpegHeaderTest, BytesThatAreNoId3v2HeaderAreSearchedAsAudio) {
  // Taken for a tag of 5 bytes, each would hide the layer III frame right behind it.
  const char* const notHeaders[] = {
      "ID3\x03\x00\x00\x00\x00\x00\x85",  // a size byte with its high bit set
      "ID3\xFF\x00\x00\x00\x00\x00\x05",  // version 255
      "ID3\x03\xFF\x00\x00\x00\x00\x05",  // revision 255
      "ID2\x03\x00\x00\x00\x00\x00\x05",
  };
  // The layer III header takes bytes 0 to 3 and a layer II header starts at byte 12. Skipping 5
  // bytes would pass the first and find the second, so a wrong skip shows up as "layer 2".
  const QByteArray frames = frameHeader(0xFB, 0x90, 0x44) + QByteArray(8, '\0') + frameHeader(0xFD, 0x90, 0x44);
  for (const char* notHeader : notHeaders) {
    // The length 10 is given because the texts hold zero bytes, at which a plain conversion would
    // stop.
    SCOPED_TRACE(QByteArray(notHeader, 10).toHex().toStdString());
    EXPECT_EQ(GetMp3Info(synthetic(QByteArray(notHeader, 10) + frames, 100'000)).Layer, QStringLiteral("layer 3"));
  }
}

TEST_F(MpegHeaderTest, TheLengthCountsTheAudioWithoutItsTagsAndTheSizeTheWholeFile) {
  // A tag of 1,000,000 bytes in front (a cover of zero bytes fills it up), 163 bytes behind.
  const QByteArray id3v2 = id3v2Tag(3, id3v2CoverFrame(3, QByteArray(1'000'000 - 10 - 10 - 14, '\0')));
  // The cover is 1,000,000 bytes less 10 for the tag header, 10 for the frame header and 14 for
  // what the frame holds besides the picture. The check catches a fixture change that would upset
  // the sizes expected below.
  ASSERT_EQ(id3v2.size(), 1'000'000);
  const QByteArray tail = rawLyrics3Block({{"LYR", "x"}}) + rawId3v1({.title = "Tagged"});
  // 35 bytes of Lyrics3 block and 128 of ID3v1 tag.
  ASSERT_EQ(tail.size(), 163);
  const struct {
    const char* what;
    QByteArray frame;
    qsizetype audioLength;
    std::int32_t lengthSeconds;
    const char *length, *bitrate, *size;
  } cases[] = {
      {"128 kbit/s", frameHeader(0xFB, 0x90, 0x44), 4'000'000, 250, "04:10", "128 Kbps", "4.77 MB"},
      {"Xing frame count of 3 s", xingFrame({0x00, 0x00, 0x00, 172}), 100'000, 6, "00:03", "266 Kbit (VBR)", "1.05 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With the front tag counted as audio, the first case would last 312 s instead of 250. The 163
    // bytes behind show only in the second case: 100,163 * 8 / 3 would give 267 Kbit instead of
    // 266. Size does count everything: 5,000,163 bytes are 4.77 MB.
    const Mp3Info info = GetMp3Info(file(id3v2 + c.frame.leftJustified(c.audioLength, '\0') + tail));
    EXPECT_EQ(info.Length, QLatin1String(c.length));
    EXPECT_EQ(info.Bitrate, QLatin1String(c.bitrate));
    EXPECT_EQ(info.Size, QLatin1String(c.size));
    EXPECT_EQ(Mmp3().LengthSeconds, c.lengthSeconds);
  }
}

TEST_F(MpegHeaderTest, SyncBytesOfNoMpeg1Or2FrameAreSkipped) {
  // FF E3 has the version bits of MPEG 2.5, FF 00 lacks the sync bits and FF F8 has the reserved
  // layer 00. The first acceptable header is the MPEG 1 layer II one in mono that follows them.
  const QByteArray head = QByteArray("\xFF\xE3\xFF\x00\xFF\xF8", 6) + frameHeader(0xFD, 0x90, 0xC0);
  const Mp3Info info = GetMp3Info(synthetic(head, 100'000));
  EXPECT_EQ(info.Layer, QStringLiteral("layer 2"));
  EXPECT_EQ(info.Mode, QStringLiteral("Mono"));
}

TEST_F(MpegHeaderTest, LameConstantBitRateFileReadsAsMutagenSeesIt) {
  const QString path = file(audio_);
  const OutsideStream stream = mutagenStream(path);
  // The texts below are those of a constant bit rate; if the encoder made anything else, comparing
  // them would mean nothing.
  ASSERT_FALSE(stream.vbr);
  const Mp3Info info = GetMp3Info(path);
  EXPECT_EQ(info.Version, QStringLiteral("MPEG 1.0"));
  EXPECT_EQ(info.Layer, QStringLiteral("layer 3"));
  EXPECT_EQ(info.Bitrate, QStringLiteral("%1 Kbps").arg(stream.bitrateKbps));
  EXPECT_EQ(info.Frequency, QStringLiteral("%1 Hz").arg(stream.sampleRate));
  EXPECT_EQ(info.Mode, stream.jointStereo ? QStringLiteral("Joint Stereo") : QStringLiteral("Stereo"));
  EXPECT_EQ(info.Length, QStringLiteral("00:03"));
}

TEST_F(MpegHeaderTest, LameVariableBitRateFileReadsItsXingHeader) {
  const QString path = file(encodedTone(ToneEncoding::Vbr));
  ASSERT_TRUE(mutagenStream(path).vbr);
  const Mp3Info info = GetMp3Info(path);
  EXPECT_TRUE(info.Bitrate.endsWith(QStringLiteral(" Kbit (VBR)"))) << info.Bitrate.toStdString();
  // Only the form is checked, as the length is an estimate: three seconds at 44100 Hz are about
  // 115 frames of 1152 samples, and with 57 of them not counted the text falls short of "00:03".
  EXPECT_TRUE(info.Length.startsWith(QStringLiteral("00:0"))) << info.Length.toStdString();
  EXPECT_EQ(info.Frequency, QStringLiteral("44100 Hz"));
}

TEST_F(MpegHeaderTest, LameFileBehindAnyId3v2TagReadsAsFfprobeSeesIt) {
  for (const Id3v2Case& c : id3v2Cases()) {
    SCOPED_TRACE(c.what);
    const QString path = file(c.tag + audio_);
    const ProbedStream stream = ffprobeStream(path);
    const Mp3Info info = GetMp3Info(path);
    EXPECT_EQ(info.Layer, stream.layer);
    EXPECT_EQ(info.Bitrate, QStringLiteral("%1 Kbps").arg(stream.bitrateKbps));
    EXPECT_EQ(info.Frequency, QStringLiteral("%1 Hz").arg(stream.sampleRate));
    // The record holds whole seconds while ffprobe reports fractions, so the two may differ by up
    // to a second.
    EXPECT_NEAR(secondsOfLength(info.Length), stream.seconds, 1.0) << info.Length.toStdString();
  }
}

}  // namespace
