#include "editor/modulo2.h"

#include "platform/forms/waits.h"

#include <QDir>
#include <QProcess>

namespace partivo {
namespace {

// How long a killed program gets to go before its process is left to the system.
constexpr int kAfterKillMs = 5000;

}  // namespace

QString ExternalRun::failureText() const {
  const QString detail = errorOutput.trimmed();
  switch (outcome) {
    case Outcome::Finished:
      if (exitCode == 0) return {};
      return QStringLiteral("The converter failed (exit status %1)%2")
          .arg(exitCode)
          .arg(detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
    case Outcome::FailedToStart:
      return QStringLiteral("The converter could not be started: ") + detail;
    case Outcome::Crashed:
      return QStringLiteral("The converter stopped unexpectedly");
    case Outcome::TimedOut:
      return QStringLiteral("The converter did not finish in time and was stopped");
  }
  return {};
}

ExternalRun RunExternalProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                               int timeoutMs) {
  ExternalRun run;
  QProcess process;
  process.setWorkingDirectory(workingFolder);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    run.errorOutput = QDir::toNativeSeparators(program) + QStringLiteral(": ") + process.errorString();
    return run;
  }
  const bool finished = forms::waitUntil([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs);
  if (!finished) {
    process.kill();
    process.waitForFinished(kAfterKillMs);
    run.outcome = ExternalRun::Outcome::TimedOut;
    return run;
  }
  run.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
  run.exitCode = process.exitCode();
  run.outcome =
      process.exitStatus() == QProcess::NormalExit ? ExternalRun::Outcome::Finished : ExternalRun::Outcome::Crashed;
  return run;
}

}  // namespace partivo
