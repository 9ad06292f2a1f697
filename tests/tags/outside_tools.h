#pragma once
// What programs outside the project read in an MP3 file: eyeD3 and mutagen (the ID3v1 tag,
// the MPEG stream), id3info (the Lyrics3 v2 block) and ffprobe (the audio stream). A tool that fails fails the test.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

namespace tags_test {

struct OutsideId3v1 {
  QString title = {};
  QString artist = {};
  QString album = {};
  QString year = {};
  QString comment = {};
  int genre = -1;
  int track = 0;  // 0: none

  bool operator==(const OutsideId3v1&) const = default;
};

void PrintTo(const OutsideId3v1& tag, std::ostream* out);

OutsideId3v1 eyeD3Id3v1(const QString& path);
OutsideId3v1 mutagenId3v1(const QString& path);

// The lyrics id3info converts from the file's Lyrics3 v2 block, lines joined by "\n";
// empty when it reports none.
QString id3infoLyrics(const QString& path);

struct OutsideStream {
  int bitrateKbps = 0;
  int sampleRate = 0;
  bool jointStereo = false;
  bool vbr = false;
};

OutsideStream mutagenStream(const QString& path);

// The first audio stream as ffprobe opens it: codecs mp1, mp2 and mp3 are layers 1 to 3.
struct ProbedStream {
  QString layer;  // "layer 3"
  int bitrateKbps = 0;
  int sampleRate = 0;
  double seconds = 0;
};

ProbedStream ffprobeStream(const QString& path);

}  // namespace tags_test
