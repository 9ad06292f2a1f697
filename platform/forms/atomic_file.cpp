#include "platform/forms/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace forms {
namespace {

// A file without any write permission is read-only also for a user (root) whose rights would
// let the rename replace it anyway.
bool isMarkedReadOnly(const QString& path) {
  constexpr QFileDevice::Permissions anyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  const QFileInfo info(path);
  return info.exists() && (info.permissions() & anyWrite) == 0;
}

}  // namespace

QString writeFileAtomically(const QString& path, QByteArrayView bytes) {
  if (isMarkedReadOnly(path)) return QStringLiteral("Cannot write %1: the file is read-only").arg(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
  // Without a commit the temporary file is discarded and the old file stays.
  if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
  }
  return {};
}

}  // namespace forms
