#include "platform/forms/dialog_service.h"
#include "platform/forms/qt_dialog_service.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(QtNameFilters, TranslatesFilterStringsAndAddsUpperCasePatterns) {
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Midi Files|*.mid;*.kar|All|*.*")),
            (QStringList{QStringLiteral("Midi Files (*.mid *.MID *.kar *.KAR)"), QStringLiteral("All (*.*)")}));
  EXPECT_TRUE(forms::qtNameFilters(QString()).isEmpty());
  // A description without a pattern is dropped.
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Wave|*.wav|Dangling")).size(), 1);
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
