// The open and save dialogs of CommonDialog.

#include "dialogs/common_dialog.h"
#include "dialogs/common_dialog_error.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"

#include <QFileInfo>

namespace dialogs {
namespace {

// The longest FileName the dialogs take.
constexpr qsizetype kMaxFileName = 255;

// The dialog's own hook and template bits, which mean nothing without its Windows resources.
constexpr std::int32_t kHookAndTemplateBits = 0x20 | 0x40 | 0x80;

}  // namespace

void CommonDialog::ShowOpen() { showFileDialog(forms::FileDialogRequest::Kind::Open); }

void CommonDialog::ShowSave() { showFileDialog(forms::FileDialogRequest::Kind::Save); }

void CommonDialog::showFileDialog(forms::FileDialogRequest::Kind kind) {
  if (fileName_.size() > kMaxFileName) throw CommonDialogError::tooLong(QStringLiteral("FileName"));
  forms::FileDialogRequest request;
  request.kind = kind;
  request.owner = owner();
  request.flags = flags_ & ~kHookAndTemplateBits;
  request.defaultExtension = defaultExt_;
  request.initialFolder = initDir_.isEmpty() ? forms::programFolder() : initDir_;
  request.fileName = fileName_;
  request.filter = filter_;
  request.filterIndex = filterIndex_;
  request.title = dialogTitle_;

  const forms::FileDialogResult result = forms::dialogs().fileDialog(request);
  if (result.cancelled) {
    if (cancelError_) throw CommonDialogError::cancelled();
    return;
  }
  // Several files come back as their folder alone, with no file title, as the dialog's buffer
  // holds the folder first.
  if (result.otherFileNames.isEmpty()) {
    fileName_ = result.fileName;
    fileTitle_ = QFileInfo(result.fileName).fileName();
  } else {
    fileName_ = QFileInfo(result.fileName).absolutePath();
    fileTitle_.clear();
  }
}

}  // namespace dialogs
