#include "dialogs/system_actions.h"

#include "dialogs/system_actions_desktop.h"
#include "dialogs/system_actions_dry_run.h"

#include <QtGlobal>

namespace dialogs {

std::unique_ptr<SystemActions> makeSystemActions() {
  // A build server must never power itself off because a test reached a real action.
  if (qgetenv("CI") == "true") return std::make_unique<DryRunSystemActions>();
  return std::make_unique<DesktopSystemActions>();
}

SystemActions& systemActions() {
  static const std::unique_ptr<SystemActions> actions = makeSystemActions();
  return *actions;
}

}  // namespace dialogs
