#pragma once
// What the common-dialog class asks of the desktop beyond dialogs: ending the session or the
// machine, finding and starting programs, opening files and addresses, and the file manager's
// properties window. One interface, so tests and CI never shut anything down: the desktop one
// acts, the dry-run one only records.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace dialogs {

enum class SessionEnd { LogOff, PowerOff, Reboot };

class SystemActions {
 public:
  virtual ~SystemActions() = default;
  // Asks the login manager to end the session or the machine, letting it ask the user for
  // authorisation; false when the request was refused or could not be made.
  virtual bool endSession(SessionEnd end) = 0;
  // The full path of an installed program (a name or a path), empty when there is none.
  virtual QString findProgram(const QString& name) = 0;
  // Starts program with arguments, never through a shell, without waiting for it.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
  // Opens a file, folder or address with the program the desktop prefers.
  virtual bool openUrl(const QUrl& url) = 0;
  // The file manager's properties window of a file or folder.
  virtual bool showItemProperties(const QString& path) = 0;
};

// The actions in use: the dry-run ones when the environment has CI=true, else the desktop's.
SystemActions& systemActions();

// What systemActions() builds for the current environment.
std::unique_ptr<SystemActions> makeSystemActions();

}  // namespace dialogs
