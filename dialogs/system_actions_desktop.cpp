#include "dialogs/system_actions_desktop.h"

#include "platform/forms/program_start.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>

namespace dialogs {
namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

bool succeeded(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

QDBusMessage callManager(const QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, method);
  call.setArguments(arguments);
  // logind may ask the user for a password first.
  call.setInteractiveAuthorizationAllowed(true);
  return bus.call(call, QDBus::Block, -1);
}

// Ends the caller's own session: logind names it "auto".
bool terminateOwnSession(const QDBusConnection& bus) {
  const QDBusMessage session = callManager(bus, QStringLiteral("GetSession"), {QStringLiteral("auto")});
  if (!succeeded(session) || session.arguments().isEmpty()) return false;
  const QString path = qvariant_cast<QDBusObjectPath>(session.arguments().front()).path();
  QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, path, QStringLiteral("org.freedesktop.login1.Session"),
                                                     QStringLiteral("Terminate"));
  call.setInteractiveAuthorizationAllowed(true);
  return succeeded(bus.call(call, QDBus::Block, -1));
}

}  // namespace

DesktopSystemActions::DesktopSystemActions()
    : DesktopSystemActions(QDBusConnection::systemBus(), QDBusConnection::sessionBus()) {}

DesktopSystemActions::DesktopSystemActions(const QDBusConnection& systemBus, const QDBusConnection& sessionBus)
    : systemBus_(systemBus), sessionBus_(sessionBus) {}

bool DesktopSystemActions::endSession(SessionEnd end) {
  if (!systemBus_.isConnected()) return false;
  switch (end) {
    case SessionEnd::LogOff: return terminateOwnSession(systemBus_);
    case SessionEnd::PowerOff: return succeeded(callManager(systemBus_, QStringLiteral("PowerOff"), {true}));
    case SessionEnd::Reboot: return succeeded(callManager(systemBus_, QStringLiteral("Reboot"), {true}));
  }
  return false;
}

QString DesktopSystemActions::findProgram(const QString& name) {
  return forms::findProgram(name);
}

bool DesktopSystemActions::startDetached(const QString& program, const QStringList& arguments) {
  return forms::startProgram(program, arguments);
}

bool DesktopSystemActions::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool DesktopSystemActions::showItemProperties(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path) || !sessionBus_.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
  call.setArguments({QStringList(QUrl::fromLocalFile(path).toString()), QString()});
  return succeeded(sessionBus_.call(call));
}

}  // namespace dialogs
