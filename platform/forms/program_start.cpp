#include "platform/forms/program_start.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace forms {
namespace {

// The executable file the name stands for, or an empty string.
QString resolveProgram(const QString& program) {
  if (!program.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(program);
  const QFileInfo file(program);
  return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

}  // namespace

bool startProgram(const QString& program, const QStringList& arguments) {
  const QString executable = resolveProgram(program);
  if (executable.isEmpty()) return false;
  return QProcess::startDetached(executable, arguments);
}

}  // namespace forms
