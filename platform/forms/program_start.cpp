#include "platform/forms/program_start.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace forms {
namespace {

// The desktop's command that opens a link with the program the user chose for its kind.
const QString kDesktopOpener = QStringLiteral("xdg-open");

}  // namespace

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

void openWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed) {
  const QString opener = findProgram(kDesktopOpener);
  if (opener.isEmpty()) {
    // Qt's own search for something else that opens links.
    if (!QDesktopServices::openUrl(url)) failed();
    return;
  }
  // The opener may take its time (it can wait for the program it starts), so it is watched, not
  // waited for.
  auto* process = new QProcess(context);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, context,
                   [process, failed](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (status != QProcess::NormalExit || exitCode != 0) failed();
                   });
  QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash also ends in finished
    process->deleteLater();
    failed();
  });
  process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace forms
