#include "editor/open_dialog.h"

#include "platform/forms/dialog_service.h"

namespace partivo {

std::optional<QString> askForFileToOpen(const QString& title, const QString& filter, const QString& initialFolder) {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Open;
  request.title = title;
  request.filter = filter;
  request.initialFolder = initialFolder;
  request.flags = forms::OFN_EXPLORER | forms::OFN_FILEMUSTEXIST | forms::OFN_HIDEREADONLY;
  const forms::FileDialogResult result = forms::dialogs().fileDialog(request);
  if (result.error() == forms::kCancelError) return std::nullopt;
  return result.fileName;
}

}  // namespace partivo
