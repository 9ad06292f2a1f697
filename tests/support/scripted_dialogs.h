#pragma once
// A dialog service for tests: answers message boxes, file and printer dialogs from a queue of expected
// prompts, records every prompt, and fails the test on a prompt nobody expected.

#include "platform/forms/dialog_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Answers of one kind of dialog, in order, and the requests that took them.
template <typename Request, typename Answer>
class ScriptedAnswers {
 public:
  void push(Answer answer) { answers_.push_back(std::move(answer)); }
  // The next answer; a test failure and cancelled when nobody expected this dialog.
  Answer take(const Request& request, const char* dialog, Answer cancelled) {
    requests_.push_back(request);
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected " << dialog;
      return cancelled;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }
  const std::vector<Request>& requests() const { return requests_; }
  bool empty() const { return answers_.empty(); }

 private:
  std::deque<Answer> answers_;
  std::vector<Request> requests_;
};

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
  // The next file dialog returns several files.
  ScriptedDialogs& answerFiles(const QStringList& fileNames);
  // The next file dialog is the Qt service's real one, shown once userPart() has set up what the
  // user does in it (see file_dialog_typing.h).
  ScriptedDialogs& showRealFileDialog(std::function<void()> userPart);
  ScriptedDialogs& answerColor(const forms::ColorDialogResult& answer);
  ScriptedDialogs& answerFont(const forms::FontDialogResult& answer);
  ScriptedDialogs& answerPrinter(const forms::PrinterDialogResult& answer);
  // The next printer dialog is confirmed with "Print to File" into the PDF file fileName.
  ScriptedDialogs& answerPrintToFile(const QString& fileName);
  ScriptedDialogs& answerFolder(const forms::FolderDialogResult& answer);
  ScriptedDialogs& answerRun(const forms::RunDialogResult& answer);
  ScriptedDialogs& answerChoice(forms::ChoiceResult answer);
  // The next About box is expected (it has no answer).
  ScriptedDialogs& expectAbout();

  int messageBox(const QString& text, int style, const QString& title) override;
  forms::FileDialogResult fileDialog(const forms::FileDialogRequest& request) override;
  forms::ColorDialogResult colorDialog(const forms::ColorDialogRequest& request) override;
  forms::FontDialogResult fontDialog(const forms::FontDialogRequest& request) override;
  forms::PrinterDialogResult printerDialog(const forms::PrinterDialogRequest& request) override;
  forms::FolderDialogResult folderDialog(const forms::FolderDialogRequest& request) override;
  forms::RunDialogResult runDialog(const forms::RunDialogRequest& request) override;
  forms::ChoiceResult choiceBox(const forms::ChoiceRequest& request) override;
  void aboutBox(const forms::AboutRequest& request) override;

  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<forms::FileDialogRequest>& fileRequests() const { return fileRequests_; }
  const std::vector<forms::ColorDialogRequest>& colorRequests() const { return colors_.requests(); }
  const std::vector<forms::FontDialogRequest>& fontRequests() const { return fonts_.requests(); }
  const std::vector<forms::PrinterDialogRequest>& printerRequests() const { return printers_.requests(); }
  const std::vector<forms::FolderDialogRequest>& folderRequests() const { return folders_.requests(); }
  const std::vector<forms::RunDialogRequest>& runRequests() const { return runs_.requests(); }
  const std::vector<forms::ChoiceRequest>& choiceRequests() const { return choices_.requests(); }
  const std::vector<forms::AboutRequest>& aboutRequests() const { return abouts_.requests(); }
  bool allAnswersUsed() const {
    return messageAnswers_.empty() && fileAnswers_.empty() && colors_.empty() && fonts_.empty() && printers_.empty() &&
           folders_.empty() && runs_.empty() && choices_.empty() && abouts_.empty();
  }

 private:
  ScriptedDialogs& answerFileWith(const forms::FileDialogResult& result);

  std::deque<int> messageAnswers_;
  std::deque<std::function<forms::FileDialogResult(const forms::FileDialogRequest&)>> fileAnswers_;
  std::vector<ShownMessage> messages_;
  std::vector<forms::FileDialogRequest> fileRequests_;
  ScriptedAnswers<forms::ColorDialogRequest, forms::ColorDialogResult> colors_;
  ScriptedAnswers<forms::FontDialogRequest, forms::FontDialogResult> fonts_;
  ScriptedAnswers<forms::PrinterDialogRequest, forms::PrinterDialogResult> printers_;
  ScriptedAnswers<forms::FolderDialogRequest, forms::FolderDialogResult> folders_;
  ScriptedAnswers<forms::RunDialogRequest, forms::RunDialogResult> runs_;
  ScriptedAnswers<forms::ChoiceRequest, forms::ChoiceResult> choices_;
  ScriptedAnswers<forms::AboutRequest, bool> abouts_;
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
