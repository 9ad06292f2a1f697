#include "tags/song_audio.h"

#include "tags/mp3_tail.h"

#include <QCryptographicHash>
#include <QFile>

namespace tags {

QByteArray songAudioDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 audioEnd = scanMp3Tail(file).audioEnd;
  if (!file.seek(0)) return {};
  const QByteArray audio = file.read(audioEnd);
  if (audio.size() != audioEnd) return {};
  return QCryptographicHash::hash(audio, QCryptographicHash::Sha1);
}

}  // namespace tags
