// The decoder behind the player: exact lengths, the same samples ffmpeg decodes, and seeks that
// start exactly at the frame asked for.

#include "platform/media/audio_file_decoder.h"
#include "tests/media/media_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using media::AudioFileDecoder;
using media::kOutputRate;

using media_test::Clip;

struct Encoding {
  const char* name;
  QString (*file)(Clip clip);
  // ffmpeg's decoder keeps the encoder's padding that the container marks behind the end (AAC in
  // MP4): the file ends where the container says, as ffprobe reports it.
  bool decoderKeepsMarkedPadding = false;
  // The stream's length in the header, as ffprobe reports it, is the exact length.
  bool headerLengthIsExact = true;
  // How many frames from the one asked for a seek may start: containers that stamp packets in
  // milliseconds (Matroska, ASF) place a packet to within one.
  std::ptrdiff_t seekLanding = 0;
  // How far a seek's samples may be from those of a decode from the start.
  float seekTolerance = 1e-3F;
};

// An MP3 frame's length, in seconds: how far the length may be from ffprobe's.
constexpr double kOneFrame = 1152.0 / kOutputRate;
// Containers that stamp packets in milliseconds place the end to within one.
constexpr double kOneMillisecond = kOutputRate / 1000.0;
constexpr std::ptrdiff_t kMillisecondLanding = kOutputRate / 1000;

QString ffmpegEncoded(Clip clip, const char* arguments, const char* extension) {
  return media_test::ffmpegEncoded(clip, QString::fromLatin1(arguments), QString::fromLatin1(extension));
}
QString soxEncoded(Clip clip, const char* arguments, const char* extension) {
  return media_test::soxEncoded(clip, QString::fromLatin1(arguments), QString::fromLatin1(extension));
}

// The AC-3 decoder fills the mantissas its encoder left out with dither, from a generator that
// starts with the decoder and goes on from frame to frame; a seek cannot take it up where a decode
// from the start has it. On these files that noise reaches 0.05 to 0.06 of full scale, at the
// right frame; a seek to the start, on a fresh decoder, gives the samples to 1e-3.
constexpr float kAc3DitherTolerance = 0.07F;

const Encoding kEncodings[] = {
    {.name = "cbr128", .file = [](Clip clip) { return media_test::sweepMp3(QStringLiteral("-b 128"), clip); }},
    {.name = "vbr", .file = [](Clip clip) { return media_test::sweepMp3(QStringLiteral("-V 4"), clip); }},
    {.name = "cbr_without_info_header",
     .file = [](Clip clip) { return media_test::sweepMp3(QStringLiteral("-t -b 128"), clip); }},
    {.name = "mpeg2_22khz",
     .file = [](Clip clip) { return media_test::sweepMp3(QStringLiteral("--resample 22.05 -b 64"), clip); }},
    {.name = "wave", .file = media_test::sweepWave},
    {.name = "vorbis_in_ogg_by_sox", .file = [](Clip clip) { return soxEncoded(clip, "", "ogg"); }},
    {.name = "vorbis_in_ogg_by_ffmpeg",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a libvorbis", "ogg"); }},
    {.name = "vorbis_in_matroska",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a libvorbis", "mka"); },
     .headerLengthIsExact = false,
     .seekLanding = kMillisecondLanding},
    {.name = "opus_in_ogg", .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a libopus", "opus"); }},
    {.name = "opus_in_webm",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a libopus", "webm"); },
     .headerLengthIsExact = false},
    {.name = "wma",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a wmav2", "wma"); },
     .headerLengthIsExact = false,
     .seekLanding = kMillisecondLanding},
    {.name = "pcm_wave", .file = [](Clip clip) { return soxEncoded(clip, "", "wav"); }},
    {.name = "ima_adpcm_wave", .file = [](Clip clip) { return soxEncoded(clip, "-e ima-adpcm", "wav"); }},
    {.name = "ms_adpcm_wave", .file = [](Clip clip) { return soxEncoded(clip, "-e ms-adpcm", "wav"); }},
    {.name = "aiff", .file = [](Clip clip) { return soxEncoded(clip, "", "aiff"); }},
    {.name = "flac", .file = [](Clip clip) { return soxEncoded(clip, "", "flac"); }},
    {.name = "flac_in_ogg",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a flac", "oga"); }},
    // ffmpeg's AAC encoder substitutes noise for some bands unless told not to, and the decoder
    // makes that noise from a generator that starts with it: after any seek the noise differs from
    // a decode from the start (by up to 0.19 of full scale on the minute file), whatever the player
    // does. Without it, a seek must give the very samples.
    {.name = "aac_in_m4a",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a aac -aac_pns 0", "m4a"); },
     .decoderKeepsMarkedPadding = true},
    {.name = "alac_in_m4a", .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a alac", "m4a"); }},
    {.name = "mp2", .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a mp2", "mp2"); }},
    {.name = "ac3",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a ac3", "ac3"); },
     .headerLengthIsExact = false,
     .seekTolerance = kAc3DitherTolerance},
    {.name = "eac3",
     .file = [](Clip clip) { return ffmpegEncoded(clip, "-c:a eac3", "eac3"); },
     .headerLengthIsExact = false,
     .seekTolerance = kAc3DitherTolerance},
};

QString fileOf(const Encoding& encoding) { return encoding.file(Clip::kShort); }

std::vector<float> decodeAll(AudioFileDecoder& decoder) {
  std::vector<float> samples;
  std::vector<float> block;
  while (decoder.decodeNext(block)) {
    samples.insert(samples.end(), block.begin(), block.end());
    block.clear();
  }
  return samples;
}

// The largest difference between two runs of samples over their common length.
float largestDifference(const std::vector<float>& ours, const std::vector<float>& reference, std::size_t offset) {
  float largest = 0;
  for (std::size_t i = 0; i < ours.size() && offset + i < reference.size(); ++i) {
    largest = std::max(largest, std::abs(ours[i] - reference[offset + i]));
  }
  return largest;
}

class DecoderTest : public testing::TestWithParam<Encoding> {};

// Where the audio ends, in output frames: every frame the packets decode to, less the padding the
// container marks.
double endOf(const Encoding& encoding, const QString& path) {
  if (encoding.decoderKeepsMarkedPadding) return media_test::ffprobeDuration(path) * kOutputRate;
  return static_cast<double>(media_test::ffmpegSamples(path).size() / 2);
}

TEST_P(DecoderTest, LengthIsWhatFfmpegDecodes) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()), endOf(GetParam(), path), kOneMillisecond);
  if (GetParam().headerLengthIsExact) {
    EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()) / kOutputRate, media_test::ffprobeDuration(path),
                kOneFrame);
  }
}

TEST_P(DecoderTest, DecodesTheSamplesFfmpegDecodes) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const std::vector<float> ours = decodeAll(*decoder);
  EXPECT_EQ(static_cast<std::int64_t>(ours.size() / 2), decoder->lengthFrames());
  EXPECT_NEAR(static_cast<double>(ours.size() / 2), endOf(GetParam(), path), kOneMillisecond);
  EXPECT_LT(largestDifference(ours, media_test::ffmpegSamples(path), 0), 1e-3F);
}

// The first 2048 frames a seek to frame gives.
std::vector<float> framesAfterSeek(AudioFileDecoder& decoder, std::int64_t frame) {
  constexpr std::size_t kSamples = 4096;
  decoder.seek(frame);
  std::vector<float> block;
  std::vector<float> frames;
  while (frames.size() < kSamples && decoder.decodeNext(block)) {
    frames.insert(frames.end(), block.begin(), block.end());
    block.clear();
  }
  EXPECT_GE(frames.size(), kSamples);
  frames.resize(std::min(frames.size(), kSamples));
  return frames;
}

// Where in reference the frames stand, counted from frame: the nearest offset within a second at
// which every sample is within tolerance; none where they match nowhere near.
std::optional<std::ptrdiff_t> landingOf(const std::vector<float>& frames, const std::vector<float>& reference,
                                        std::int64_t frame, float tolerance) {
  const auto matchesAt = [&](std::ptrdiff_t offset) {
    const std::ptrdiff_t first = (frame + offset) * 2;
    if (first < 0 || first + std::ssize(frames) > std::ssize(reference)) return false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (std::abs(frames[i] - reference[static_cast<std::size_t>(first) + i]) >= tolerance) return false;
    }
    return true;
  };
  for (std::ptrdiff_t distance = 0; distance <= kOutputRate; ++distance) {
    if (matchesAt(distance)) return distance;
    if (matchesAt(-distance)) return -distance;
  }
  return std::nullopt;
}

class SeekTest : public DecoderTest {
 protected:

  // A seek to frame gives the frames of reference from there on, as close as the container stamps.
  void expectSeekLandsOnTheFrame(AudioFileDecoder& decoder, std::int64_t frame,
                                 const std::vector<std::vector<float>>& references) {
    SCOPED_TRACE(frame);
    const std::vector<float> frames = framesAfterSeek(decoder, frame);
    for (const std::vector<float>& reference : references) {
      const std::optional<std::ptrdiff_t> landing = landingOf(frames, reference, frame, GetParam().seekTolerance);
      ASSERT_TRUE(landing) << "the frames match nowhere within a second";
      EXPECT_LE(std::abs(*landing), GetParam().seekLanding) << "landed " << *landing << " frames away";
    }
  }
};

TEST_P(SeekTest, SeekStartsExactlyAtTheFrame) {
  const QString path = fileOf(GetParam());
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const std::vector<float> reference = media_test::ffmpegSamples(path);
  for (const std::int64_t frame : {std::int64_t{66150 + 7}, std::int64_t{1}, std::int64_t{100000}, std::int64_t{0}}) {
    expectSeekLandsOnTheFrame(*decoder, frame, {reference});
  }
}

// Far into a file the timestamps have had time to drift from the samples, and a reader seeks to a
// packet far from the one asked for.
TEST_P(SeekTest, SeeksFarIntoAMinuteGiveTheSamplesOfADecodeFromTheStart) {
  const QString path = GetParam().file(Clip::kMinute);
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const std::vector<float> whole = decodeAll(*decoder);
  const std::vector<float> reference = media_test::ffmpegSamples(path);
  for (const int seconds : {10, 30, 50}) {
    expectSeekLandsOnTheFrame(*decoder, std::int64_t{seconds} * kOutputRate, {whole, reference});
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, SeekTest, testing::ValuesIn(kEncodings),
                         [](const testing::TestParamInfo<Encoding>& each) { return std::string(each.param.name); });

TEST_P(DecoderTest, SeekToTheEndLeavesNothingToDecode) {
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(fileOf(GetParam()));
  ASSERT_TRUE(decoder);
  decoder->seek(decoder->lengthFrames());
  std::vector<float> block;
  std::size_t left = 0;
  while (decoder->decodeNext(block)) {
    left += block.size() / 2;
    block.clear();
  }
  EXPECT_LE(left, 2U);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DecoderTest, testing::ValuesIn(kEncodings),
                         [](const testing::TestParamInfo<Encoding>& each) { return std::string(each.param.name); });

// A file whose frames are damaged past decoding over a stretch: their packets still count in its
// length, and the player delivers that whole length however much the damage lost.
struct Damage {
  const char* name;
  int firstFrame;
  int frameCount;  // of 116 frames, 26 ms each
};

const Damage kDamages[] = {
    {"the_first_one_and_a_half_seconds", 1, 60},  // behind the first frame, which holds lame's Info header
    {"half_a_second_in_the_middle", 40, 20},
    {"one_and_a_half_seconds_in_the_middle", 20, 60},
    {"the_last_two_seconds", 40, 76},
};

class DamagedDecoderTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedDecoderTest, DeliversExactlyTheLengthThatCountsTheDamagedFrames) {
  const QString path = media_test::mp3WithUndecodableFrames(GetParam().firstFrame, GetParam().frameCount);
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()) / kOutputRate, media_test::ffprobeDuration(path), kOneFrame);
  EXPECT_EQ(static_cast<std::int64_t>(decodeAll(*decoder).size() / 2), decoder->lengthFrames());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDecoderTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& each) { return std::string(each.param.name); });

// Files whose header states their length. A true header counts the samples exactly (IMA ADPCM's
// "fact" chunk leaves out the padding of the last block); one that claims far more than the file
// holds, damaged or crafted, is no length: the file lasts what its data carries, as ffmpeg decodes
// it, and the decoder ends there rather than making up the claim as silence.
struct StatedLength {
  const char* name;
  QString (*file)();
  double (*outsideSeconds)(const QString& path);  // how long outside tools say the file lasts
};

double ffmpegDecodedSeconds(const QString& path) {
  return static_cast<double>(media_test::ffmpegSamples(path).size() / 2) / kOutputRate;
}

const StatedLength kStatedLengths[] = {
    {"ima_adpcm_wave", [] { return media_test::imaAdpcmWave(0); }, media_test::ffprobeDuration},
    {"ima_adpcm_wave_whose_fact_chunk_claims_39_hours", [] { return media_test::imaAdpcmWave(3'087'007'880U); },
     ffmpegDecodedSeconds},
    {"flac", [] { return media_test::flac(QStringLiteral("11025"), QStringLiteral("0.5"), 0); },
     media_test::ffprobeDuration},
    {"flac_whose_streaminfo_claims_42_hours",
     [] { return media_test::flac(QStringLiteral("11025"), QStringLiteral("0.5"), std::uint64_t{42} * 3600 * 11025); },
     ffmpegDecodedSeconds},
    // Files of one FLAC frame, where the reader finds no place to seek back to.
    {"flac_of_one_frame_at_44khz", [] { return media_test::flac(QStringLiteral("44100"), QStringLiteral("0.05"), 0); },
     ffmpegDecodedSeconds},
    {"flac_of_one_frame_at_11khz", [] { return media_test::flac(QStringLiteral("11025"), QStringLiteral("0.25"), 0); },
     ffmpegDecodedSeconds},
    {"flac_of_one_frame_whose_streaminfo_claims_42_hours",
     [] {
       return media_test::flac(QStringLiteral("11025"), QStringLiteral("0.25"), std::uint64_t{42} * 3600 * 11025);
     },
     ffmpegDecodedSeconds},
};

class StatedLengthTest : public testing::TestWithParam<StatedLength> {};

TEST_P(StatedLengthTest, LengthIsWhatTheFileHoldsAndTheDecoderEndsThere) {
  const QString path = GetParam().file();
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()), GetParam().outsideSeconds(path) * kOutputRate, 2.0);
  // The frames are counted, not kept, and the count gives up far past the file's second: a
  // decoder that makes up a claimed length would hand out hours.
  std::int64_t delivered = 0;
  std::vector<float> block;
  while (delivered <= 10 * kOutputRate && decoder->decodeNext(block)) {
    delivered += static_cast<std::int64_t>(block.size() / 2);
    block.clear();
  }
  EXPECT_EQ(delivered, decoder->lengthFrames());
}

// Raw AC-3 and E-AC-3, whose reader stamps each 1536-sample packet in 1/90000 s rounded down: over
// a minute the stamps fall behind the samples by a quarter of a second.
class CoarselyStampedTest : public testing::TestWithParam<const char*> {};

TEST_P(CoarselyStampedTest, LengthCountsEverySampleOfAMinute) {
  const QString path = media_test::ffmpegEncoded(Clip::kMinute, QStringLiteral("-c:a ") + QString::fromLatin1(GetParam()),
                                                 QString::fromLatin1(GetParam()));
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const double decodedByFfmpeg = static_cast<double>(media_test::ffmpegSamples(path).size() / 2);
  EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()), decodedByFfmpeg, 2.0);
  EXPECT_EQ(static_cast<std::int64_t>(decodeAll(*decoder).size() / 2), decoder->lengthFrames());
}

// Files whose container is damaged in ways that fool a walk of the packets' timestamps: a first
// timestamp days away from the packets behind it (WMA), packets repeated at one time (WebM). The
// file lasts what ffmpeg decodes of it, with no more than a second of silence beyond, and the
// decoder delivers exactly that length.
struct DamagedContainer {
  const char* name;
  QString (*file)();
};

const DamagedContainer kDamagedContainers[] = {
    {"wma_whose_first_timestamp_is_days_away", media_test::wmaWithFirstTimestampDamaged},
    {"opus_in_webm_whose_packets_repeat_one_time", media_test::webmWithBlocksAtTheirClusterStart},
};

class DamagedContainerTest : public testing::TestWithParam<DamagedContainer> {};

TEST_P(DamagedContainerTest, LastsWhatFfmpegDecodesAndDeliversIt) {
  const QString path = GetParam().file();
  const std::unique_ptr<AudioFileDecoder> decoder = AudioFileDecoder::open(path);
  ASSERT_TRUE(decoder);
  const auto decodedByFfmpeg = static_cast<std::int64_t>(media_test::ffmpegSamples(path).size() / 2);
  EXPECT_GE(decoder->lengthFrames(), decodedByFfmpeg);
  EXPECT_LE(decoder->lengthFrames(), decodedByFfmpeg + kOutputRate);
  EXPECT_EQ(static_cast<std::int64_t>(decodeAll(*decoder).size() / 2), decoder->lengthFrames());
}

INSTANTIATE_TEST_SUITE_P(Containers, DamagedContainerTest, testing::ValuesIn(kDamagedContainers),
                         [](const testing::TestParamInfo<DamagedContainer>& each) {
                           return std::string(each.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Codecs, CoarselyStampedTest, testing::Values("ac3", "eac3"),
                         [](const testing::TestParamInfo<const char*>& each) { return std::string(each.param); });

INSTANTIATE_TEST_SUITE_P(Headers, StatedLengthTest, testing::ValuesIn(kStatedLengths),
                         [](const testing::TestParamInfo<StatedLength>& each) { return std::string(each.param.name); });

// MP3 files joined end to end whose frames change channel count or rate at the joint (rates that
// resample by a whole factor, so that a seek's samples can be compared exactly). After a
// change of rate FFmpeg's MP3 reader times the first few frames by the old rate, which shifts
// the timestamps behind such a joint by a few milliseconds against the samples.
struct Joined {
  const char* name;
  QStringList parts;              // lame arguments of each part
  std::ptrdiff_t timestampShift;  // at most, in output frames
};

constexpr std::ptrdiff_t kTenMilliseconds = kOutputRate / 100;

const Joined kJoinedFiles[] = {
    {"stereo_then_mono", {QStringLiteral("-b 128"), QStringLiteral("-b 64 -m m")}, 0},
    {"mono_then_stereo", {QStringLiteral("-b 64 -m m"), QStringLiteral("-b 128")}, 0},
    {"44khz_then_22khz", {QStringLiteral("-b 128"), QStringLiteral("--resample 22.05 -b 64")}, kTenMilliseconds},
    {"22khz_then_44khz_vbr_mono", {QStringLiteral("--resample 22.05 -b 64"), QStringLiteral("-V 4 -m m")},
     kTenMilliseconds},
};

// Whether the 4096 samples of ours from at on are those of reference at most shift frames away.
bool matchesWithin(const std::vector<float>& ours, std::size_t at, const std::vector<float>& reference,
                   std::size_t referenceAt, std::ptrdiff_t shift) {
  const std::vector<float> piece(ours.begin() + static_cast<std::ptrdiff_t>(at),
                                 ours.begin() + static_cast<std::ptrdiff_t>(at + 4096));
  for (std::ptrdiff_t frames = -shift; frames <= shift; ++frames) {
    if (largestDifference(piece, reference, referenceAt + static_cast<std::size_t>(frames * 2)) < 1e-3F) return true;
  }
  return false;
}

class JoinedDecoderTest : public testing::TestWithParam<Joined> {
 protected:
  void SetUp() override {
    decoder_ = AudioFileDecoder::open(media_test::joinedMp3(GetParam().parts));
    ASSERT_TRUE(decoder_);
  }
  std::unique_ptr<AudioFileDecoder> decoder_;
};

TEST_P(JoinedDecoderTest, DeliversBothPartsToTheEndAndExactlyItsLength) {
  const std::vector<float> ours = decodeAll(*decoder_);
  EXPECT_EQ(static_cast<std::int64_t>(ours.size() / 2), decoder_->lengthFrames());
  // ffmpeg's own decoder, which gives the first frame of a part at the old rate, delivers the
  // same but for that frame: the second part sounds the same counted back from the end.
  const std::vector<float> reference = media_test::ffmpegSamples(media_test::joinedMp3(GetParam().parts));
  EXPECT_NEAR(static_cast<double>(decoder_->lengthFrames()), static_cast<double>(reference.size() / 2), 2 * 1152.0);
  const std::size_t fromTheEnd = 2 * kOutputRate;  // a second before the end, in the second part
  ASSERT_GT(reference.size(), fromTheEnd);
  EXPECT_TRUE(matchesWithin(ours, ours.size() - fromTheEnd, reference, reference.size() - fromTheEnd,
                            GetParam().timestampShift));
}

TEST_P(JoinedDecoderTest, SeekIntoTheSecondPartGivesWhatPlayingThroughGives) {
  const std::vector<float> whole = decodeAll(*decoder_);
  const std::int64_t target = decoder_->lengthFrames() * 3 / 4 + 7;
  decoder_->seek(target);
  const std::vector<float> rest = decodeAll(*decoder_);
  EXPECT_EQ(static_cast<std::int64_t>(rest.size() / 2), decoder_->lengthFrames() - target);
  EXPECT_TRUE(matchesWithin(rest, 0, whole, static_cast<std::size_t>(target) * 2, GetParam().timestampShift));
}

INSTANTIATE_TEST_SUITE_P(Joints, JoinedDecoderTest, testing::ValuesIn(kJoinedFiles),
                         [](const testing::TestParamInfo<Joined>& each) { return std::string(each.param.name); });

}  // namespace
