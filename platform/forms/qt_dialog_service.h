#pragma once
// The dialog service users see: Qt message boxes and dialogs (the choosers' part lives in
// qt_chooser_dialogs.cpp).

#include "platform/forms/dialog_service.h"

#include <QStringList>

class QFileDialog;
class QMessageBox;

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

// The box messageBox shows: text, icon, buttons, default button, title, and at least as wide as
// its title needs, so that the title bar does not cut it.
void setUpMessageBox(QMessageBox& box, const QString& text, int style, const QString& title);

// The dialog fileDialog shows; its type list shows each description as the filter string gives it.
// Where the request names a default extension, a name typed without one takes it while the type
// the dialog opens with is chosen, and the extension of any other type the user chooses (the
// default one where that type shows none).
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// "Description|*.a;*.b|Other|*.*" as Qt name filters ("Description (*.a *.b)"); patterns also
// match names in upper case, because the files come from systems that ignore case.
QStringList qtNameFilters(const QString& filter);

// The 1-based index in filter of the type a file dialog reports as selected (as it names it,
// with or without its patterns); 0 for none.
int chosenTypeIndex(const QString& filter, const QString& selected);

}  // namespace forms
