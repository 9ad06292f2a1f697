#pragma once
// WAV files made in code: a stereo tone and the RIFF pieces to assemble good and broken files.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace encoder_test {

// Interleaved 16-bit stereo: 440 Hz on the left, 660 Hz on the right, at a quarter of full scale.
std::vector<std::int16_t> stereoTone(int frames, int sampleRate = 44100);
// Interleaved 16-bit stereo white noise at half of full scale (hard to encode: a high VBR rate).
std::vector<std::int16_t> stereoNoise(int frames);

// The samples as little-endian bytes.
std::string sampleBytes(const std::vector<std::int16_t>& samples);

// A chunk: identifier, 32-bit little-endian size (declaredSize, or the size of contents),
// contents, and a pad byte after contents of odd length.
std::string chunk(std::string_view identifier, std::string_view contents, std::int64_t declaredSize = -1);
// A RIFF chunk of the form type holding the chunks.
std::string riff(std::string_view formType, std::string_view chunks);
// Contents of a format chunk: tag, channels, rate, byte rate, block align, bits, then extra bytes.
std::string formatContents(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate = 44100,
                           std::uint16_t formatTag = 1, std::string_view extra = {});

// A 16-bit stereo PCM file of the samples: RIFF, a 16-byte format chunk, the data chunk.
std::string wavFile(const std::vector<std::int16_t>& samples);

// Writes bytes to path; a failure fails the test. Returns path.
QString writeFile(const QString& path, std::string_view bytes);

}  // namespace encoder_test
