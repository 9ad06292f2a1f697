#pragma once
// The converter's "Confermi" question before it starts something: Yes and No buttons, question
// icon, the caller's title.

#include "platform/forms/dialog_service.h"

namespace sondrel {

inline bool userConfirms(const QString& title) {
  return forms::MsgBox(QStringLiteral("Confermi"), forms::vbYesNo | forms::vbQuestion, title) == forms::vbYes;
}

}  // namespace sondrel
