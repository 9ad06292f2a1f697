#include "platform/forms/atomic_file.h"

#include <QSaveFile>

namespace forms {

QString writeFileAtomically(const QString& path, QByteArrayView bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
  // Without a commit the temporary file is discarded and the old file stays.
  if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
  }
  return {};
}

}  // namespace forms
