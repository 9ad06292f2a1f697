#pragma once
// The MPEG fields of the information record, from the first frame header found in the first
// bytes of a file's audio and from a Xing header 36 bytes behind it.

#include "tags/mp3_info.h"

#include <QIODevice>

#include <cstdint>

namespace tags {

// Fills the MPEG fields of info from the first frame header in the first 4096 bytes behind the
// ID3v2 tags at the start of an open, seekable file, and sets LengthSeconds from the frame's bit
// rate and the audio's bytes: those behind the ID3v2 tags and in front of audioEnd, where the
// tags at the file's end begin. Size stays the whole file's. Where a value cannot be worked out
// (a bit rate of 0, a Xing frame count too small for a second) the fields from there on stay
// empty and LengthSeconds keeps what it had.
void ReadMpegHeader(QIODevice& file, qint64 audioEnd, Mp3Info& info, std::int32_t& LengthSeconds);

}  // namespace tags
