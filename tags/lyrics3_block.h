#pragma once
// The Lyrics3 v2 block that stands in front of the ID3v1 tag (or ends a file without one):
//   "LYRICSBEGIN", fields of a 3-character id, a 5-digit size and that many bytes of data,
//   the block's size up to here as 6 digits, "LYRICS200".
// The system writes one field, "LYR", holding the lyrics.

#include <QByteArray>
#include <QByteArrayView>

namespace tags {

// The 5-digit size field cannot describe more.
inline constexpr qsizetype kMaxLyrics3Length = 99999;

// The block holding lyrics (Windows-1252 bytes, at most kMaxLyrics3Length of them).
QByteArray buildLyrics3Block(QByteArrayView lyrics);

}  // namespace tags
