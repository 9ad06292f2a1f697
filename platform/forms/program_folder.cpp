#include "platform/forms/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace forms {
namespace {

QString& testFolder() {
  static QString folder;
  return folder;
}

QString executableFolder() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

}  // namespace

QString programFolder() { return testFolder().isEmpty() ? executableFolder() : testFolder(); }

QString writableFolder(const QString& programName) {
  const QString folder = programFolder();
  if (QFileInfo(folder).isWritable()) return folder;
  const QString fallback =
      pathIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), programName);
  QDir().mkpath(fallback);
  return fallback;
}

void setProgramFolderForTesting(const QString& folder) { testFolder() = folder; }

QString pathIn(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace forms
