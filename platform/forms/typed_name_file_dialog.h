#pragma once
// Qt's file dialog reads a typed name that holds a double quote as a list of quoted names
// ("a" "b"), and so picks another file than the one typed: part of the name, in whatever folder
// the dialog shows, or none at all. Where the dialog chooses one file, this one takes the typed
// name as it stands.
// Qt also gives its default suffix only to a name without a dot, and asks before replacing the
// file so named. Where every name must end with an extension ("song.kar" saved as
// "song.kar.mid"), this dialog chooses, and asks about, the name with it.

#include <QFileDialog>
#include <QString>

class QAbstractButton;
class QLineEdit;

namespace forms {

class TypedNameFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // Every name chosen ends with extension from now on (endingWithExtension); empty for Qt's own
  // default suffix.
  void requireExtension(const QString& extension) { requiredExtension_ = extension; }

  // The file chosen where the dialog read the typed name itself (full path, with any required
  // extension); empty when Qt's own reading of the name stood.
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
  // True when the name typed is read here rather than by Qt: one Qt would misread, or any name
  // where an extension is required, which Qt would not add.
  bool readsTypedName() const;
  // The typed name as a full path.
  QString pathOfTypedName(const QString& typed) const;
  // The path with the extension it takes: the required one, or else Qt's default suffix where
  // the name has no dot.
  QString withExtension(const QString& path) const;
  // Asks before an existing file is replaced, where the dialog should; true to go on.
  bool replaceConfirmed(const QString& path);

  QString requiredExtension_;
  QString typedChoice_;
  bool watching_ = false;
};

}  // namespace forms
