#include "tests/support/outside_tools.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {

QString systemPython() {
  const QString system = QStringLiteral("/usr/bin/python3");
  return QFile::exists(system) ? system : QStringLiteral("python3");
}

QByteArray runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  const bool finished = process.waitForFinished(120000);
  if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput();
}

QByteArray runPython(const QString& script, const QStringList& arguments) {
  return runTool(systemPython(), QStringList{QStringLiteral("-c"), script} + arguments);
}

}  // namespace testing_support
