#include "tests/dialogs/recording_system_actions.h"

#include <ostream>

namespace dialogs_test {

void PrintTo(const ActionCall& call, std::ostream* out) {
  *out << call.action.toStdString() << "(" << call.arguments.join(QStringLiteral(", ")).toStdString() << ")";
}

bool RecordingSystemActions::record(const QString& action, const QStringList& arguments) {
  calls_.push_back({action, arguments});
  return succeed_;
}

bool RecordingSystemActions::endSession(dialogs::SessionEnd end) {
  static const QStringList names{QStringLiteral("log off"), QStringLiteral("power off"), QStringLiteral("reboot")};
  return record(QStringLiteral("endSession"), {names[static_cast<int>(end)]});
}

QString RecordingSystemActions::findProgram(const QString& name) { return programs_.value(name); }

bool RecordingSystemActions::startDetached(const QString& program, const QStringList& arguments) {
  return record(QStringLiteral("startDetached"), QStringList(program) + arguments);
}

bool RecordingSystemActions::openUrl(const QUrl& url) { return record(QStringLiteral("openUrl"), {QString::fromUtf8(url.toEncoded())}); }

bool RecordingSystemActions::showItemProperties(const QString& path) {
  return record(QStringLiteral("showItemProperties"), {path});
}

}  // namespace dialogs_test
