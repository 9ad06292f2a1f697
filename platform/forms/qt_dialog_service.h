#pragma once
// The dialog service users see: Qt message boxes and dialogs (the choosers' part lives in
// qt_chooser_dialogs.cpp).

#include "platform/forms/dialog_service.h"

#include <QStringList>

namespace forms {

class QtDialogService final : public DialogService {
 public:
  int messageBox(const QString& text, int style, const QString& title) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
  ColorDialogResult colorDialog(const ColorDialogRequest& request) override;
  FontDialogResult fontDialog(const FontDialogRequest& request) override;
  PrinterDialogResult printerDialog(const PrinterDialogRequest& request) override;
  FolderDialogResult folderDialog(const FolderDialogRequest& request) override;
  RunDialogResult runDialog(const RunDialogRequest& request) override;
  ChoiceResult choiceBox(const ChoiceRequest& request) override;
  void aboutBox(const AboutRequest& request) override;
};

// "Description|*.a;*.b|Other|*.*" as Qt name filters ("Description (*.a *.b)"); patterns also
// match names in upper case, because the files come from systems that ignore case.
QStringList qtNameFilters(const QString& filter);

}  // namespace forms
