#include "platform/forms/typed_name_file_dialog.h"

#include "platform/forms/dialog_service.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace forms {

QLineEdit* TypedNameFileDialog::nameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

bool TypedNameFileDialog::holdsQuotedName() const {
  // Where several files may be chosen, quoted names are the way to list them.
  if (fileMode() != AnyFile && fileMode() != ExistingFile) return false;
  const QLineEdit* name = nameField();
  return name != nullptr && name->text().contains(u'"');
}

QAbstractButton* TypedNameFileDialog::acceptButton() const {
  const auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (buttons == nullptr) return nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
  }
  return nullptr;
}

void TypedNameFileDialog::keepAcceptButtonUsable() {
  QAbstractButton* button = acceptButton();
  if (button != nullptr && !button->isEnabled() && holdsQuotedName()) button->setEnabled(true);
}

void TypedNameFileDialog::showEvent(QShowEvent* event) {
  // Qt enables its Save or Open button by its own reading of the name, as the name changes and
  // whenever its list changes; by then the accept mode has settled which button that is.
  if (!watching_) {
    watching_ = true;
    if (QLineEdit* name = nameField()) connect(name, &QLineEdit::textChanged, this, [this] { keepAcceptButtonUsable(); });
    if (QAbstractButton* button = acceptButton()) button->installEventFilter(this);
  }
  QFileDialog::showEvent(event);
}

bool TypedNameFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnabledChange && watched == acceptButton()) keepAcceptButtonUsable();
  return QFileDialog::eventFilter(watched, event);
}

bool TypedNameFileDialog::readsTypedName() const {
  if (holdsQuotedName()) return true;
  const QLineEdit* name = nameField();
  return !requiredExtension_.isEmpty() && name != nullptr && !name->text().isEmpty();
}

void TypedNameFileDialog::accept() {
  typedChoice_.clear();
  if (!readsTypedName()) {
    QFileDialog::accept();
    return;
  }
  const QString typed = pathOfTypedName(nameField()->text());
  if (QFileInfo(typed).isDir()) {
    setDirectory(typed);
    nameField()->clear();
    return;
  }
  const QString path = withExtension(typed);
  // The messages are Qt's own, as its dialog shows them for any other name.
  if (fileMode() == ExistingFile && !QFileInfo::exists(path)) {
    QMessageBox::warning(this, windowTitle(),
                         tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                             .arg(QFileInfo(path).fileName()));
    return;
  }
  if (!replaceConfirmed(path)) return;
  typedChoice_ = path;
  QDialog::accept();
}

QString TypedNameFileDialog::pathOfTypedName(const QString& typed) const {
  const QString expanded = typed.startsWith(QStringLiteral("~/")) ? QDir::home().filePath(typed.mid(2)) : typed;
  return QDir::cleanPath(directory().absoluteFilePath(expanded));
}

QString TypedNameFileDialog::withExtension(const QString& path) const {
  if (!requiredExtension_.isEmpty()) return endingWithExtension(path, requiredExtension_);
  if (defaultSuffix().isEmpty() || QFileInfo(path).fileName().contains(u'.')) return path;
  return path + u'.' + defaultSuffix();
}

bool TypedNameFileDialog::replaceConfirmed(const QString& path) {
  if (acceptMode() != AcceptSave || testOption(DontConfirmOverwrite) || !QFileInfo::exists(path)) return true;
  return QMessageBox::warning(this, windowTitle(),
                              tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace forms
