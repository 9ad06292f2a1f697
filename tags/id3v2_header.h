#pragma once
// The ID3v2 tags that most MP3 files begin with: their audio starts behind them. Only the tags'
// sizes are read here; their frames stay as they are.

#include <QByteArrayView>
#include <QIODevice>

#include <optional>

namespace tags {

inline constexpr qsizetype kId3v2HeaderSize = 10;

// The size of the whole tag (header, frames, padding and a footer where it has one) whose first
// bytes these are; nothing when they are not an ID3v2 header.
std::optional<qint64> id3v2TagSize(QByteArrayView header);

// Where the audio of an open, seekable file begins: behind the ID3v2 tags that stand back to back
// at its start, or 0 without any. The offset may lie beyond the file's end.
qint64 id3v2TagsEnd(QIODevice& file);

}  // namespace tags
