#include "platform/forms/program_start.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace forms {

QString findProgram(const QString& program) {
  if (program.isEmpty()) return {};
  if (!program.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(program);
  const QFileInfo file(program);
  return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

bool startProgram(const QString& program, const QStringList& arguments) {
  const QString executable = findProgram(program);
  if (executable.isEmpty()) return false;
  return QProcess::startDetached(executable, arguments);
}

bool openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace forms
