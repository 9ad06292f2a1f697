#pragma once
// System actions that do nothing but note what they were asked, one line per call, so a run on
// a build server can be followed. Programs are looked up for real (looking changes nothing).

#include "dialogs/system_actions.h"

namespace dialogs {

class DryRunSystemActions : public SystemActions {
 public:
  bool endSession(SessionEnd end) override;
  QString findProgram(const QString& name) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool openUrl(const QUrl& url) override;
  bool showItemProperties(const QString& path) override;

  const QStringList& calls() const { return calls_; }

 private:
  QStringList calls_;
};

}  // namespace dialogs
