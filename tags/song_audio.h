#pragma once
// Which song an MP3 file holds: a digest of its audio, the bytes in front of its Lyrics3 block and
// ID3v1 tag. Writing the tags leaves it as it is; a file encoded from another song changes it.

#include <QByteArray>
#include <QString>

namespace tags {

// Empty when the file cannot be read.
QByteArray songAudioDigest(const QString& path);

}  // namespace tags
