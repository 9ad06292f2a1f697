#pragma once
// The dialog service users see: Qt message boxes, file dialogs and printer dialogs.

#include "platform/forms/dialog_service.h"

#include <QStringList>

class QFileDialog;
class QMessageBox;

namespace forms {

class QtDialogService final : public DialogService {
 public:
  int messageBox(const QString& text, int style, const QString& title) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
  bool printerDialog(QPrinter& printer) override;
};

// The box messageBox shows: text, icon, buttons, default button, title, and at least as wide as
// its title needs, so that the title bar does not cut it.
void setUpMessageBox(QMessageBox& box, const QString& text, int style, const QString& title);

// The dialog fileDialog shows; its type list shows each description as the filter string gives it.
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// "Description|*.a;*.b|Other|*.*" as Qt name filters ("Description (*.a *.b)"); patterns also
// match names in upper case, because the files come from systems that ignore case.
QStringList qtNameFilters(const QString& filter);

}  // namespace forms
