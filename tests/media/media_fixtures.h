#pragma once
// Audio files for the player tests, made by sox, lame and ffmpeg once per run: sweeps, so that audio
// from the wrong place never matches, and plucks, encoded in the ways files reach the player.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace media_test {

struct EncodedFile {
  const char* name;
  QString path;
};

// The audio a file holds: the three-second sweep (lame's files and the WAV) or plucks (the other
// encoders' files), or, for every encoder, a sweep of 65 seconds: a sweep on one side and a rising
// square on the other, so that no stretch repeats another, to seek far into.
enum class Clip { kShort, kMinute };

// The sweep as 16-bit stereo WAV at 44100 Hz.
QString sweepWave(Clip clip = Clip::kShort);

// Three seconds of two plucked strings, 16-bit stereo WAV at 44100 Hz: their attacks make encoders
// switch block sizes, which containers count wrong.
QString pluckWave();

// The clip encoded by ffmpeg with the arguments (for example "-c:a libvorbis") into a file with the
// extension; same arguments, same file.
QString ffmpegEncoded(Clip clip, const QString& ffmpegArguments, const QString& extension);

// The clip as sox writes it with the arguments (for example "-e ms-adpcm") into a file with the
// extension.
QString soxEncoded(Clip clip, const QString& soxArguments, const QString& extension);

// The sweep encoded by lame with arguments (for example "-b 128"); same arguments, same file.
QString sweepMp3(const QString& lameArguments, Clip clip = Clip::kShort);

// The sweep encoded by lame once with each of the argument lists, the files joined end to end as
// `cat` joins them.
QString joinedMp3(const QStringList& lameArguments);

// The sweep encoded by lame at 128 kbit/s with count frames from the first one on damaged past
// decoding: their headers, and so their packets and the file's length, are kept; their bodies are
// all ones, whose side information no decoder takes.
QString mp3WithUndecodableFrames(int first, int count);

// A quarter of a second of a sweep as sox writes it in IMA ADPCM, mono at 22050 Hz, whose "fact"
// chunk then claims claimedSamples; 0 leaves sox's count, which trims the padding of the last block.
QString imaAdpcmWave(std::uint32_t claimedSamples);

// A sweep of the given seconds as sox writes it in FLAC, mono at rate, whose STREAMINFO then
// claims claimedSamples (at most 36 bits); 0 leaves sox's count.
QString flac(const QString& rate, const QString& seconds, std::uint64_t claimedSamples);

// The 65-second sweep as ffmpeg writes it in WMA, whose first packet's timestamp is damaged: some
// twelve days away from the packets behind it.
QString wmaWithFirstTimestampDamaged();

// The 65-second sweep as ffmpeg writes it in Opus in WebM, every block stamped at the start of its
// cluster: packets repeated at one time, as a damaged file holds them.
QString webmWithBlocksAtTheirClusterStart();

// The duration ffprobe reports for the file's audio stream, in seconds, from its first
// sample on.
double ffprobeDuration(const QString& path);

// Interleaved stereo samples of the whole file as ffmpeg decodes it, at 44100 Hz, scaled to ±1.
std::vector<float> ffmpegSamples(const QString& path);

}  // namespace media_test
