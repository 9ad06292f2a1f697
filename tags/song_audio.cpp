#include "tags/song_audio.h"

#include "tags/mp3_tail.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

namespace tags {
namespace {

// Read in pieces: the song's audio can be tens of megabytes, and only its digest is kept.
constexpr qint64 kChunkBytes = 1 << 20;

}  // namespace

QByteArray songAudioDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 audioEnd = scanMp3Tail(file).audioEnd;
  if (!file.seek(0)) return {};
  QCryptographicHash digest(QCryptographicHash::Sha1);
  for (qint64 left = audioEnd; left > 0;) {
    const QByteArray chunk = file.read(std::min(left, kChunkBytes));
    if (chunk.isEmpty()) return {};
    digest.addData(chunk);
    left -= chunk.size();
  }
  return digest.result();
}

}  // namespace tags
