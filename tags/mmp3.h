#pragma once
// Mmp3: the one reader and writer of the ID3v1 tag and the Lyrics3 v2 lyrics block of MP3 files,
// and the reader of their first MPEG frame header.
//
// The module keeps what the last GetMp3Info found out about its file (Mmp3()); the tag editor,
// its lyrics view and the MP3 player window read those flags. The state, like every call here,
// belongs to the window thread: nothing else may call or read it.

#include "tags/id3v1_tag.h"
#include "tags/mp3_info.h"

#include <QString>

#include <cstdint>

namespace tags {

struct Mmp3State {
  // Set when a read meets the text "LYRICS" where a Lyrics3 footer begins; never cleared here
  // (the tag editor clears it before each read).
  bool Lyrics3Found = false;
  // The last read parsed a Lyrics3 v2 block completely; the tag editor also sets it for lyrics
  // it took from a companion LRC file.
  bool HasLyrics3 = false;
  // The last read found an ID3v1 tag at the end of the file.
  bool HasID3v1 = false;
  // 1-based file position of "LYRICSBEGIN" as the last read computed it from a "LYRICS200" footer.
  qint64 Lyrics3Start = 0;
  // The file of the last read.
  QString Mp3FileName;
  // Playing time in whole seconds from the audio's length (the file without its tags) and the
  // first frame's bit rate, as the last read that could work it out found it.
  std::int32_t LengthSeconds = 0;
};

// The module state; window thread only.
Mmp3State& Mmp3();

// Reads the tag, the lyrics and the first frame header of the file at path into a record of
// trimmed texts and leaves the module state for that file. Never fails: what cannot be read
// stays empty.
Mp3Info GetMp3Info(const QString& path);

// Ends the file with a Lyrics3 v2 block holding lyrics (none when lyrics is empty) and tag,
// replacing the block and tag the file has now, wherever the last read of some file left the
// module state. The file is replaced as a whole, so a failure leaves it as it was. A file marked
// read-only is refused. Lyrics are Windows-1252; more than 99999 characters do not fit the
// block and are refused. Returns an empty text on success, else what failed.
QString WriteMp3Tags(const QString& path, const Id3v1Tag& tag, const QString& lyrics);

// Cuts an existing file to length bytes when it is longer; false when it could not be cut.
[[nodiscard]] bool TruncateFile(const QString& path, qint64 length);

}  // namespace tags
