#pragma once
// Whether this process still holds a file open: a file the encoder classes left open could not
// be replaced or deleted cleanly by the caller on every system.

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace encoder_test {

inline bool isOpenInThisProcess(const QString& path) {
  const QString target = QFileInfo(path).absoluteFilePath();
  const QDir descriptors(QStringLiteral("/proc/self/fd"));
  for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    if (descriptor.symLinkTarget() == target) return true;
  }
  return false;
}

}  // namespace encoder_test
