#include "tests/support/scripted_dialogs.h"

#include "platform/forms/qt_dialog_service.h"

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
  return answerFileWith(result);
}

ScriptedDialogs& ScriptedDialogs::answerFiles(const QStringList& fileNames) {
  forms::FileDialogResult result;
  result.cancelled = false;
  result.fileName = fileNames.value(0);
  result.otherFileNames = fileNames.mid(1);
  return answerFileWith(result);
}

ScriptedDialogs& ScriptedDialogs::answerFileWith(const forms::FileDialogResult& result) {
  fileAnswers_.push_back([result](const forms::FileDialogRequest&) { return result; });
  return *this;
}

ScriptedDialogs& ScriptedDialogs::showRealFileDialog(std::function<void()> userPart) {
  fileAnswers_.push_back([userPart = std::move(userPart)](const forms::FileDialogRequest& request) {
    userPart();
    return forms::QtDialogService().fileDialog(request);
  });
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerColor(const forms::ColorDialogResult& answer) {
  colors_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFont(const forms::FontDialogResult& answer) {
  fonts_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrinter(const forms::PrinterDialogResult& answer) {
  printers_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrintToFile(const QString& fileName) {
  forms::PrinterDialogResult answer;
  answer.cancelled = false;
  answer.printer.outputFile = fileName;
  return answerPrinter(answer);
}

ScriptedDialogs& ScriptedDialogs::answerFolder(const forms::FolderDialogResult& answer) {
  folders_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerRun(const forms::RunDialogResult& answer) {
  runs_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerChoice(forms::ChoiceResult answer) {
  choices_.push(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::expectAbout() {
  abouts_.push(true);
  return *this;
}

forms::ColorDialogResult ScriptedDialogs::colorDialog(const forms::ColorDialogRequest& request) {
  forms::ColorDialogResult cancelled;
  cancelled.customColors = request.customColors;
  return colors_.take(request, "colour dialog", cancelled);
}

forms::FontDialogResult ScriptedDialogs::fontDialog(const forms::FontDialogRequest& request) {
  return fonts_.take(request, "font dialog", {});
}

forms::PrinterDialogResult ScriptedDialogs::printerDialog(const forms::PrinterDialogRequest& request) {
  return printers_.take(request, "printer dialog", {});
}

forms::FolderDialogResult ScriptedDialogs::folderDialog(const forms::FolderDialogRequest& request) {
  return folders_.take(request, "folder dialog", {});
}

forms::RunDialogResult ScriptedDialogs::runDialog(const forms::RunDialogRequest& request) {
  return runs_.take(request, "Run box", {});
}

forms::ChoiceResult ScriptedDialogs::choiceBox(const forms::ChoiceRequest& request) {
  return choices_.take(request, "choice box", -1);
}

void ScriptedDialogs::aboutBox(const forms::AboutRequest& request) { abouts_.take(request, "About box", false); }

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
  const auto answer = std::move(fileAnswers_.front());
  fileAnswers_.pop_front();
  return answer(request);
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
  auto owned = std::make_unique<ScriptedDialogs>();
  dialogs_ = owned.get();
  previous_ = forms::installDialogService(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { forms::installDialogService(std::move(previous_)); }

}  // namespace testing_support
