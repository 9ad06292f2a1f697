#pragma once
// A dialog service for tests: answers message boxes, file and printer dialogs from a queue of expected
// prompts, records every prompt, and fails the test on a prompt nobody expected.

#include "platform/forms/dialog_service.h"

#include <deque>
#include <vector>

namespace testing_support {

struct ShownMessage {
  QString text;
  int style = 0;
  QString title;
};

class ScriptedDialogs final : public forms::DialogService {
 public:
  // The next message box is answered with answer (its text is recorded for the test to check).
  ScriptedDialogs& answerMessage(int answer = forms::vbOK);
  // The next file dialog returns fileName, or is cancelled when fileName is empty.
  ScriptedDialogs& answerFile(const QString& fileName, int filterIndex = 1);
  ScriptedDialogs& cancelFile() { return answerFile(QString()); }
  // The next printer dialog is confirmed (leaving the printer as it is) or cancelled.
  ScriptedDialogs& answerPrinter(bool confirm);

  int messageBox(const QString& text, int style, const QString& title) override;
  forms::FileDialogResult fileDialog(const forms::FileDialogRequest& request) override;
  bool printerDialog(QPrinter& printer) override;

  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<forms::FileDialogRequest>& fileRequests() const { return fileRequests_; }
  int printerDialogCount() const { return printerDialogCount_; }
  bool allAnswersUsed() const { return messageAnswers_.empty() && fileAnswers_.empty() && printerAnswers_.empty(); }

 private:
  std::deque<int> messageAnswers_;
  std::deque<forms::FileDialogResult> fileAnswers_;
  std::deque<bool> printerAnswers_;
  int printerDialogCount_ = 0;
  std::vector<ShownMessage> messages_;
  std::vector<forms::FileDialogRequest> fileRequests_;
};

// Installs a ScriptedDialogs for the life of the object and gives it back to the test.
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
  ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

  ScriptedDialogs& operator*() const { return *dialogs_; }
  ScriptedDialogs* operator->() const { return dialogs_; }

 private:
  ScriptedDialogs* dialogs_;
  std::unique_ptr<forms::DialogService> previous_;
};

}  // namespace testing_support
