#include "platform/forms/dialog_service.h"
#include "platform/forms/qt_dialog_service.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

TEST(QtNameFilters, TranslatesFilterStringsAndAddsUpperCasePatterns) {
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Midi Files|*.mid;*.kar|All|*.*")),
            (QStringList{QStringLiteral("Midi Files (*.mid *.MID *.kar *.KAR)"), QStringLiteral("All (*.*)")}));
  EXPECT_TRUE(forms::qtNameFilters(QString()).isEmpty());
  // A description without a pattern is dropped.
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Wave|*.wav|Dangling")).size(), 1);
}

TEST(QtFileDialog, ShowsEachDescriptionAsTheFilterStringGivesIt) {
  QFileDialog dialog;
  forms::FileDialogRequest request;
  request.filter = QStringLiteral("File MP3 (*.MP3)|*.MP3|File Wave|*.wav");
  forms::setUpFileDialog(dialog, request);
  const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(0), QStringLiteral("File MP3 (*.MP3)"));
  EXPECT_EQ(types->itemText(1), QStringLiteral("File Wave"));
}

TEST(QtMessageBox, IsAtLeastAsWideAsItsTitle) {
  const QString title = QStringLiteral("Fast Brevanto Professional, the whole conversion of a karaoke song");
  QMessageBox box;
  forms::setUpMessageBox(box, QStringLiteral("Done!"), forms::vbQuestion, title);
  box.show();
  QApplication::processEvents();
  QFont bold = box.font();
  bold.setBold(true);
  EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(title));
  EXPECT_EQ(box.windowTitle(), title);
}

TEST(MsgBox, AnEmptyTitleMeansTheApplicationTitle) {
  testing_support::ScopedScriptedDialogs dialogs;
  dialogs->answerMessage(forms::vbYes).answerMessage(forms::vbOK);
  forms::setApplicationTitle(QStringLiteral("Program"));
  EXPECT_EQ(forms::MsgBox(QStringLiteral("Go?"), forms::vbYesNo | forms::vbQuestion), forms::vbYes);
  forms::MsgBox(QStringLiteral("Hi"), forms::vbOKOnly, QStringLiteral("Own"));
  ASSERT_EQ(dialogs->messages().size(), 2U);
  EXPECT_EQ(dialogs->messages()[0].title, QStringLiteral("Program"));
  EXPECT_EQ(dialogs->messages()[0].style, forms::vbYesNo | forms::vbQuestion);
  EXPECT_EQ(dialogs->messages()[1].title, QStringLiteral("Own"));
}

TEST(FileDialogResult, ACancelledDialogReportsTheCancelError) {
  testing_support::ScopedScriptedDialogs dialogs;
  dialogs->cancelFile().answerFile(QStringLiteral("/tmp/a.mid"));
  EXPECT_EQ(forms::dialogs().fileDialog({}).error(), forms::kCancelError);
  const auto chosen = forms::dialogs().fileDialog({});
  EXPECT_EQ(chosen.error(), 0);
  EXPECT_EQ(chosen.fileName, QStringLiteral("/tmp/a.mid"));
}

}  // namespace
