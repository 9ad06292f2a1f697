#pragma once
// System actions for tests: records every call with its exact arguments, finds only the
// programs the test installs, and succeeds unless told to refuse.

#include "dialogs/system_actions.h"

#include <QMap>

#include <vector>

namespace dialogs_test {

struct ActionCall {
  QString action;
  QStringList arguments;

  bool operator==(const ActionCall&) const = default;
};

void PrintTo(const ActionCall& call, std::ostream* out);

class RecordingSystemActions final : public dialogs::SystemActions {
 public:
  // findProgram(name) answers path from now on.
  void install(const QString& name, const QString& path) { programs_[name] = path; }
  // Every later action reports failure.
  void refuse() { succeed_ = false; }

  bool endSession(dialogs::SessionEnd end) override;
  QString findProgram(const QString& name) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool openUrl(const QUrl& url) override;
  bool showItemProperties(const QString& path) override;

  // The acting calls (lookups are not recorded).
  const std::vector<ActionCall>& calls() const { return calls_; }

 private:
  bool record(const QString& action, const QStringList& arguments);

  QMap<QString, QString> programs_;
  bool succeed_ = true;
  std::vector<ActionCall> calls_;
};

}  // namespace dialogs_test
