#pragma once
// The dialog service users see: Qt message boxes, file dialogs and printer dialogs.

#include "platform/forms/dialog_service.h"

#include <QStringList>

namespace forms {

class QtDialogService final : public DialogService {
 public:
  int messageBox(const QString& text, int style, const QString& title) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
  bool printerDialog(QPrinter& printer) override;
};

// "Description|*.a;*.b|Other|*.*" as Qt name filters ("Description (*.a *.b)"); patterns also
// match names in upper case, because the files come from systems that ignore case.
QStringList qtNameFilters(const QString& filter);

}  // namespace forms
