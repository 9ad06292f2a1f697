#pragma once
// The record of what an MP3 file says about itself, as display texts: the first MPEG frame
// header (with a Xing header when there is one), the ID3v1 tag and the Lyrics3 lyrics; only the
// ID3v1.1 track number, which the record carries for the tag's next write, is a number.
// A field whose source is missing or cannot be read is empty.

#include <QString>

#include <cstdint>

namespace tags {

struct Mp3Info {
  QString Bitrate;    // "128 Kbps", or "<n> Kbit (VBR)" with a Xing header
  QString Mode;       // "Stereo", "Joint Stereo", "2 Channel", "Mono"
  QString Copyright;  // "Yes" / "No"
  QString CRC;        // "Yes" when the frame is protected by a CRC
  QString Emphasis;   // "None", "50/15 microsec", "invalid", "CITT j. 17"
  QString Frequency;  // "44100 Hz"
  QString Layer;      // "layer 1" .. "layer 3"
  QString Length;     // "mm:ss", or "hh:mm:ss" from one hour on
  QString Version;    // "MPEG 1.0" / "MPEG 2.0"
  QString Original;   // "Yes" / "No"
  QString Size;       // megabytes, "3.81 MB"
  QString Spare;      // always empty
  QString Title;
  QString Artist;
  QString Album;
  QString Year;
  QString Comment;
  std::uint8_t Track = 0;  // the ID3v1.1 track number; 0 when the tag holds none
  QString Genre;   // the genre byte plus 1 in decimal ("13" for byte 12); empty without a tag
  QString Lyrics;  // the Lyrics3 "LYR" field
};

}  // namespace tags
