#include "dialogs/system_actions_dry_run.h"

#include <QStandardPaths>

namespace dialogs {
namespace {

const char* nameOf(SessionEnd end) {
  switch (end) {
    case SessionEnd::LogOff: return "log off";
    case SessionEnd::PowerOff: return "power off";
    case SessionEnd::Reboot: return "reboot";
  }
  return "?";
}

}  // namespace

bool DryRunSystemActions::endSession(SessionEnd end) {
  calls_ << QStringLiteral("end session: %1").arg(QLatin1String(nameOf(end)));
  return true;
}

QString DryRunSystemActions::findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

bool DryRunSystemActions::startDetached(const QString& program, const QStringList& arguments) {
  calls_ << QStringLiteral("start: %1").arg((QStringList(program) + arguments).join(' '));
  return true;
}

bool DryRunSystemActions::openUrl(const QUrl& url) {
  calls_ << QStringLiteral("open: %1").arg(url.toString());
  return true;
}

bool DryRunSystemActions::showItemProperties(const QString& path) {
  calls_ << QStringLiteral("properties: %1").arg(path);
  return true;
}

}  // namespace dialogs
