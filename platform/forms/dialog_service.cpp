#include "platform/forms/dialog_service.h"

#include "platform/forms/path_ignoring_case.h"
#include "platform/forms/qt_dialog_service.h"

#include <QFileInfo>
#include <QStringList>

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

// The extension a filter pattern such as "*.lrc" gives names of its type; empty for a pattern
// that matches names of any extension.
QString extensionOfPattern(const QString& pattern) {
  const QString extension = pattern.trimmed().mid(2);
  const bool plain = pattern.trimmed().startsWith(QStringLiteral("*.")) && !extension.isEmpty() &&
                     !extension.contains(u'*') && !extension.contains(u'?') && !extension.contains(u'.');
  return plain ? extension : QString();
}

}  // namespace

QString chosenTypeExtension(const QString& filter, int filterIndex) {
  const QStringList parts = filter.split(u'|');
  const qsizetype patterns = 2 * (qsizetype{filterIndex} - 1) + 1;
  if (filterIndex < 1 || patterns >= parts.size()) return QString();
  return extensionOfPattern(parts[patterns].split(u';').first());
}

QString withChosenTypeExtension(const QString& filter, const FileDialogResult& result) {
  if (result.cancelled || result.fileName.isEmpty() || QFileInfo(result.fileName).fileName().contains(u'.')) {
    return result.fileName;
  }
  const QString extension = chosenTypeExtension(filter, result.filterIndex);
  return extension.isEmpty() ? result.fileName : result.fileName + u'.' + extension;
}

QString chosenFileToOpen(const QString& filter, const FileDialogResult& result) {
  const QString named = withChosenTypeExtension(filter, result);
  if (named.isEmpty()) return named;
  const QFileInfo file(named);
  return pathIgnoringCase(file.path(), file.fileName());
}

QString endingWithExtension(const QString& name, const QString& extension) {
  const QString ending = extension.startsWith(u'.') ? extension : u'.' + extension;
  return name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
}

QString chosenFileToSave(const FileDialogRequest& request, const FileDialogResult& result) {
  const bool completed = request.defaultExtensionRequired && !request.defaultExtension.isEmpty() &&
                         !result.cancelled && !result.fileName.isEmpty();
  return completed ? endingWithExtension(result.fileName, request.defaultExtension) : result.fileName;
}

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
