#include "platform/forms/dialog_service.h"

#include "platform/forms/qt_dialog_service.h"

namespace forms {
namespace {

std::unique_ptr<DialogService>& installedService() {
  static std::unique_ptr<DialogService> service;
  return service;
}

QString& title() {
  static QString value;
  return value;
}

}  // namespace

DialogService& dialogs() {
  auto& service = installedService();
  if (!service) service = std::make_unique<QtDialogService>();
  return *service;
}

std::unique_ptr<DialogService> installDialogService(std::unique_ptr<DialogService> service) {
  auto previous = std::move(installedService());
  installedService() = std::move(service);
  return previous;
}

void setApplicationTitle(const QString& value) { title() = value; }

QString applicationTitle() { return title(); }

int MsgBox(const QString& text, int style, const QString& boxTitle) {
  return dialogs().messageBox(text, style, boxTitle.isEmpty() ? applicationTitle() : boxTitle);
}

}  // namespace forms
