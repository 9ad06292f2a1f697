#pragma once
// The errors the common-dialog class raises, with the forms runtime's numbers: 32755 when a
// dialog ends without a result and CancelError asks for it, 5 when a property holds a text too
// long for the dialog it feeds.

#include "platform/forms/dialog_service.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace dialogs {

inline constexpr std::int32_t kInvalidCallError = 5;

class CommonDialogError : public std::exception {
 public:
  CommonDialogError(std::int32_t number, QString description)
      : number_(number), description_(std::move(description)), what_(description_.toStdString()) {}

  std::int32_t number() const { return number_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

  static CommonDialogError cancelled() { return {forms::kCancelError, QStringLiteral("Cancel was selected.")}; }
  static CommonDialogError tooLong(const QString& property) {
    return {kInvalidCallError, QStringLiteral("Invalid procedure call or argument: %1 is too long").arg(property)};
  }

 private:
  std::int32_t number_;
  QString description_;
  std::string what_;
};

}  // namespace dialogs
