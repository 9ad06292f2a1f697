#pragma once
// Qt's file dialog reads a typed name that holds a double quote as a list of quoted names
// ("a" "b"), and so picks another file than the one typed: part of the name, in whatever folder
// the dialog shows, or none at all. Where the dialog chooses one file, this one takes the typed
// name as it stands.

#include <QFileDialog>
#include <QString>

class QAbstractButton;
class QLineEdit;

namespace forms {

class TypedNameFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The file chosen when the typed name held a quote (full path); empty when Qt's own reading
  // of the name stood.
  QString typedChoice() const { return typedChoice_; }

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* nameField() const;
  QAbstractButton* acceptButton() const;  // Save or Open
  // Enables the accept button for a name with a quote, which Qt's own reading may refuse.
  void keepAcceptButtonUsable();
  // True when the name field holds one name with a quote in it, which Qt would misread.
  bool holdsQuotedName() const;
  // The typed name as a full path.
  QString pathOfTypedName(const QString& typed) const;
  // Asks before an existing file is replaced, where the dialog should; true to go on.
  bool replaceConfirmed(const QString& path);

  QString typedChoice_;
  bool watching_ = false;
};

}  // namespace forms
