// Encodes one WAV file as the converter does, for timing beside the lame command-line encoder:
//   encode_bench WAV MP3 PRESET [BITRATE_KBPS]
// An existing MP3 is replaced. A failure prints the numbered error and exits with 1.

#include "encoder/c_lame_encoder.h"
#include "encoder/numbered_error.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s WAV MP3 PRESET [BITRATE_KBPS]\n", argv[0]);
    return 2;
  }
  const QString wav = QString::fromLocal8Bit(argv[1]);
  const QString mp3 = QString::fromLocal8Bit(argv[2]);
  QFile::remove(mp3);  // the encoder takes only a name that does not exist yet

  encoder::cLameEncoder encoder;
  encoder.EncodingPreset(std::atoi(argv[3]));
  if (argc == 5) encoder.BitRate(std::atoi(argv[4]));
  encoder.WavFile(wav);
  encoder.Mp3File(mp3);
  if (encoder.WavFile() != wav) {
    std::fprintf(stderr, "no such file: %s\n", argv[1]);
    return 1;
  }
  try {
    encoder.Encode();
  } catch (const encoder::NumberedError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
