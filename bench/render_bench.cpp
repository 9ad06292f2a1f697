// Renders a MIDI file with one SoundFont through a decoding stream into a 16-bit stereo WAV file
// at 44100 Hz, as the converter renders, and reports what it took:
//   render_bench MIDI SF2 WAV
// prints audio_s=, wall_s= and peak_mib= lines. A failure prints the BASS error and exits with 1.

#include "platform/audio/bassmidi.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr DWORD kRate = 44100;
constexpr DWORD kBlockBytes = 20000;  // what the converter asks for at a time

int failed(const char* what) {
  std::fprintf(stderr, "%s failed: BASS error %d\n", what, BASS_ErrorGetCode());
  return 1;
}

void put32(std::ofstream& out, std::uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); }
void put16(std::ofstream& out, std::uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); }

void writeHeader(std::ofstream& out, std::uint32_t dataBytes) {
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, 2);
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MIDI SF2 WAV\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const HSOUNDFONT font = BASS_MIDI_FontInit(argv[2], 0);
  if (font == 0) return failed("BASS_MIDI_FontInit");
  const BASS_MIDI_FONT list{font, -1, 0};
  BASS_MIDI_StreamSetFonts(0, &list, 1);
  const HSTREAM stream = BASS_MIDI_StreamCreateFile(kFalse, argv[1], 0, 0, BASS_STREAM_DECODE, kRate);
  if (stream == 0) return failed("BASS_MIDI_StreamCreateFile");

  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  writeHeader(out, 0);
  std::vector<char> block(kBlockBytes);
  std::uint64_t total = 0;
  while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_STOPPED) {
    const DWORD got = BASS_ChannelGetData(stream, block.data(), kBlockBytes);
    if (got == 0xFFFFFFFF) break;
    out.write(block.data(), got);
    total += got;
  }
  out.seekp(0);
  writeHeader(out, static_cast<std::uint32_t>(total));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  BASS_StreamFree(stream);
  BASS_MIDI_FontFree(font);

  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("audio_s=%.3f\nwall_s=%.3f\npeak_mib=%.1f\n", static_cast<double>(total) / (kRate * 4), wall.count(),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
