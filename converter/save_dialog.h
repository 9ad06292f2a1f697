#pragma once
// The save dialogs of the converter: a title, a filter, and a question before an existing file
// is replaced.

#include "platform/forms/dialog_service.h"

namespace sondrel {

inline forms::FileDialogRequest saveAsDialog(const QString& title, const QString& filter) {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Save;
  request.title = title;
  request.filter = filter;
  request.flags = forms::OFN_OVERWRITEPROMPT;
  return request;
}

}  // namespace sondrel
