// Which system actions a run gets, the dry-run ones, and the desktop ones asking a mock
// systemd-logind on a private bus to end the session and the machine.

#include "dialogs/system_actions_desktop.h"
#include "dialogs/system_actions_dry_run.h"
#include "tests/support/outside_tools.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace dialogs_test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

TEST(SystemActions, UnderCINothingRealIsEverBuilt) {
  {
    const ScopedEnvironment ci("CI", "true");
    const auto actions = dialogs::makeSystemActions();
    EXPECT_NE(dynamic_cast<dialogs::DryRunSystemActions*>(actions.get()), nullptr);
  }
  // The actions this very run uses: on a build server they must be the dry-run ones.
  if (qgetenv("CI") == "true") {
    EXPECT_NE(dynamic_cast<dialogs::DryRunSystemActions*>(&dialogs::systemActions()), nullptr);
  }
  const ScopedEnvironment desktop("CI", "false");
  const auto actions = dialogs::makeSystemActions();
  EXPECT_NE(dynamic_cast<dialogs::DesktopSystemActions*>(actions.get()), nullptr);
}

TEST(SystemActions, TheDryRunOnesOnlyRecord) {
  dialogs::DryRunSystemActions actions;
  EXPECT_TRUE(actions.endSession(dialogs::SessionEnd::PowerOff));
  EXPECT_TRUE(actions.startDetached(QStringLiteral("/usr/bin/true"), {QStringLiteral("a b")}));
  EXPECT_TRUE(actions.openUrl(QUrl(QStringLiteral("https://example.org/"))));
  EXPECT_TRUE(actions.showItemProperties(QStringLiteral("/tmp")));
  EXPECT_EQ(actions.calls(), (QStringList{QStringLiteral("end session: power off"), QStringLiteral("start: /usr/bin/true a b"),
                                          QStringLiteral("open: https://example.org/"), QStringLiteral("properties: /tmp")}));
}

// A bus of the test's own with python-dbusmock's logind on it, which logs every call.
class MockLogind : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon_.waitForStarted()) << "dbus-daemon is missing";
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    ASSERT_FALSE(address_.isEmpty());
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("mock-logind")));
    ASSERT_TRUE(bus_->isConnected());
  }

  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("mock-logind"));
    for (QProcess* process : {&logind_, &daemon_}) {
      process->terminate();
      process->waitForFinished();
    }
  }

  void startLogind() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    logind_.setProcessEnvironment(environment);
    logind_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    logind_.start(testing_support::systemPython(),
                  {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"), QStringLiteral("--template"),
                   QStringLiteral("logind"), QStringLiteral("--logfile"), log()});
    ASSERT_TRUE(logind_.waitForStarted());
    // Wait for the mock to own its name; a mock that dies or never comes fails the test.
    const QDeadlineTimer deadline(60000);
    while (!bus_->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value()) {
      ASSERT_EQ(logind_.state(), QProcess::Running) << "python3-dbusmock is missing";
      ASSERT_FALSE(deadline.hasExpired());
      QThread::msleep(20);
    }
  }

  // Makes "auto", the caller's session, known to the mock.
  void addOwnSession() {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                       QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddSession"));
    call.setArguments({QStringLiteral("auto"), QStringLiteral("seat0"), 1000U, QStringLiteral("user"), true});
    ASSERT_EQ(bus_->call(call).type(), QDBusMessage::ReplyMessage);
  }

  // The login manager's methods the mock was called with, "Method arguments" each, in order.
  QString calledMethods() {
    QFile file(log());
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QStringList managerMethods{QStringLiteral("PowerOff"), QStringLiteral("Reboot"),
                                            QStringLiteral("GetSession"), QStringLiteral("Terminate")};
    QStringList methods;
    for (const QByteArray& line : file.readAll().split('\n')) {
      // "<time> <method> <arguments>"
      const QString call = QString::fromUtf8(line).trimmed().section(' ', 1);
      if (managerMethods.contains(call.section(' ', 0, 0))) methods << call;
    }
    return methods.join(QStringLiteral(" | "));
  }

  QString log() const { return folder_.filePath(QStringLiteral("logind.log")); }

  QTemporaryDir folder_;
  QProcess daemon_;
  QProcess logind_;
  QString address_;
  std::unique_ptr<QDBusConnection> bus_;
};

TEST_F(MockLogind, EndingTheMachineOrTheSessionAsksLogindInteractively) {
  startLogind();
  addOwnSession();
  dialogs::DesktopSystemActions actions(*bus_, *bus_);
  EXPECT_TRUE(actions.endSession(dialogs::SessionEnd::PowerOff));
  EXPECT_TRUE(actions.endSession(dialogs::SessionEnd::Reboot));
  EXPECT_TRUE(actions.endSession(dialogs::SessionEnd::LogOff));
  EXPECT_EQ(calledMethods(), QStringLiteral("PowerOff True | Reboot True | GetSession \"auto\" | Terminate"));
}

TEST_F(MockLogind, WithoutLogindNothingEndsAndTheFailureIsTold) {
  dialogs::DesktopSystemActions actions(*bus_, *bus_);
  EXPECT_FALSE(actions.endSession(dialogs::SessionEnd::PowerOff));
  EXPECT_FALSE(actions.endSession(dialogs::SessionEnd::LogOff));
}

}  // namespace
}  // namespace dialogs_test
