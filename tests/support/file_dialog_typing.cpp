#include "tests/support/file_dialog_typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

// The dialog's Save or Open button.
QAbstractButton* acceptButtonOf(const QFileDialog& dialog) {
  const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (buttons == nullptr) return nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
  }
  return nullptr;
}

}  // namespace

void typeIntoTheFileDialog(const QString& typed, const std::function<void()>& meanwhile) {
  QTimer::singleShot(0, [typed, meanwhile] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || acceptButtonOf(*dialog) == nullptr) {
      ADD_FAILURE() << "the dialog has no name field or no Save button";
      dialog->reject();
      return;
    }
    // The user's dialog has the keyboard, and its name field with it: as the name is typed, Qt
    // selects the file it names so far in its list, and lets go of an earlier one only while the
    // field has the focus.
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog) || !name->hasFocus()) {
      ADD_FAILURE() << "the dialog's name field does not get the keyboard";
      dialog->reject();
      return;
    }
    QTest::keyClicks(name, typed);
    meanwhile();
    QTest::mouseClick(acceptButtonOf(*dialog), Qt::LeftButton);
    if (dialog->isVisible()) dialog->reject();  // the name was not taken
  });
}

void answerTheQuestionYes(QStringList& questions) {
  QTimer::singleShot(0, [&questions] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      questions << box->text();
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    }
  });
}

}  // namespace testing_support
