#pragma once
// What stands at the end of an MP3 file behind its audio: an optional Lyrics3 v2 block and an
// optional ID3v1 tag. Both the reader and the writer of the tags find them here, so the writer
// places its tags from the file it is about to write.

#include "tags/id3v1_tag.h"

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace tags {

struct Mp3Tail {
  std::optional<Id3v1Tag> id3v1;
  // "LYRICS" begins where a Lyrics3 footer would (in front of the tag, or at the very end).
  bool lyrics3FooterFound = false;
  // Offset of "LYRICSBEGIN" as a "LYRICS200" footer's size field gives it (it may point anywhere).
  std::optional<qint64> lyrics3Start;
  // "LYRICSBEGIN" really stands at lyrics3Start: the block's bytes are known.
  bool lyrics3BlockFound = false;
  // The block's fields parsed completely; lyrics holds its (last) "LYR" field.
  bool lyrics3Read = false;
  QByteArray lyrics;
  // Where the tags begin: the first byte behind the audio, in front of every Lyrics3 v2 block
  // stacked before the last one.
  qint64 audioEnd = 0;
};

// Looks at the end of an open, seekable file; a piece that cannot be read counts as absent.
Mp3Tail scanMp3Tail(QIODevice& file);

}  // namespace tags
