#pragma once
// The MPEG fields of the information record, from the first frame header found in the first
// bytes of a file and from a Xing header 36 bytes behind it.

#include "tags/mp3_info.h"

#include <QByteArrayView>

#include <cstdint>

namespace tags {

// How much of the start of a file is searched for the first frame.
inline constexpr qsizetype kHeaderSearchSize = 4096;

// Fills the MPEG fields of info from the first bytes of a file of fileLength bytes and sets
// LengthSeconds from the file length and the frame's bit rate. Where a value cannot be worked
// out (a bit rate of 0, a Xing frame count too small for a second) the fields from there on
// stay empty and LengthSeconds keeps what it had.
void ReadMpegHeader(QByteArrayView firstBytes, qint64 fileLength, Mp3Info& info, std::int32_t& LengthSeconds);

}  // namespace tags
