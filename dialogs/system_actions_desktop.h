#pragma once
// System actions on a Linux desktop: the session and the machine end through systemd-logind,
// programs start detached from their argument lists, files and addresses open with the
// desktop's preferred program, and properties come from the file manager.

#include "dialogs/system_actions.h"

#include <QDBusConnection>

namespace dialogs {

class DesktopSystemActions final : public SystemActions {
 public:
  // The buses default to the machine's; tests give private ones.
  DesktopSystemActions();
  DesktopSystemActions(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);

  bool endSession(SessionEnd end) override;
  QString findProgram(const QString& name) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool openUrl(const QUrl& url) override;
  bool showItemProperties(const QString& path) override;

 private:
  QDBusConnection systemBus_;
  QDBusConnection sessionBus_;
};

}  // namespace dialogs
