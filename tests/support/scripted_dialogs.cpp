#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedDialogs& ScriptedDialogs::answerMessage(int answer) {
  messageAnswers_.push_back(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFile(const QString& fileName, int filterIndex) {
  forms::FileDialogResult result;
  result.cancelled = fileName.isEmpty();
  result.fileName = fileName;
  result.filterIndex = filterIndex;
  fileAnswers_.push_back(result);
  return *this;
}

int ScriptedDialogs::messageBox(const QString& text, int style, const QString& title) {
  messages_.push_back({text, style, title});
  if (messageAnswers_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" (" << title.toStdString() << ")";
    return forms::vbCancel;
  }
  const int answer = messageAnswers_.front();
  messageAnswers_.pop_front();
  return answer;
}

forms::FileDialogResult ScriptedDialogs::fileDialog(const forms::FileDialogRequest& request) {
  fileRequests_.push_back(request);
  if (fileAnswers_.empty()) {
    ADD_FAILURE() << "unexpected file dialog: \"" << request.title.toStdString() << "\"";
    return {};
  }
  auto result = fileAnswers_.front();
  fileAnswers_.pop_front();
  return result;
}

ScriptedDialogs& ScriptedDialogs::answerPrinter(bool confirm) {
  printerAnswers_.push_back(confirm);
  return *this;
}

bool ScriptedDialogs::printerDialog(QPrinter& /*printer*/) {
  ++printerDialogCount_;
  if (printerAnswers_.empty()) {
    ADD_FAILURE() << "unexpected printer dialog";
    return false;
  }
  const bool confirm = printerAnswers_.front();
  printerAnswers_.pop_front();
  return confirm;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
  auto owned = std::make_unique<ScriptedDialogs>();
  dialogs_ = owned.get();
  previous_ = forms::installDialogService(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { forms::installDialogService(std::move(previous_)); }

}  // namespace testing_support
