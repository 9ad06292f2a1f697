// The help window: one window per program, with the owner its program gives, its usage text, and
// an exit button that hides the text before the window unloads.

#include "tests/dialogs/dialog_fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace dialog_testing {
namespace {

using HelpWindowTest = DialogTest;

TEST_F(HelpWindowTest, EachProgramsCopyHasItsSizeTextAndExitButton) {
  struct Case {
    dialogs::HelpCopy copy;
    QSize size;
    QString exitCaption;
    const char* opening;
  };
  const Case cases[] = {
      {dialogs::partivoHelpCopy(), {718, 403}, QStringLiteral("Exit"), "Partivo"},
      {dialogs::sondrelHelpCopy(), {858, 400}, QString(), "Sondrel"},
  };
  for (const Case& c : cases) {
    dialogs::formp3& help = dialogs::showHelp(c.copy, nullptr);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help.size(), c.size);
    EXPECT_TRUE(help.Text2->isVisible()) << "loading shows the text box";
    EXPECT_TRUE(help.Text2->toPlainText().startsWith(QLatin1String(c.opening))) << c.opening;
    EXPECT_TRUE(help.Text2->toPlainText().contains(dialogs::supportAddress())) << "the contact address";
    EXPECT_EQ(help.Text2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(help.Text2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(help.CmdExit->text(), c.exitCaption);
    EXPECT_EQ(help.CmdExit->icon().isNull(), !c.exitCaption.isEmpty()) << "a caption or a picture";
    EXPECT_FALSE(help.CmdPrint->icon().isNull());
    EXPECT_LT(help.CmdExit->x(), help.CmdPrint->x()) << "Exit stands left of Print";
    EXPECT_GT(help.CmdPrint->y(), help.Text2->geometry().bottom()) << "below the text box";
    help.close();
    runDeferredDeletes();
  }
}

TEST_F(HelpWindowTest, ShownTwiceIsOneWindowKeepingItsOwner) {
  QWidget owner;
  owner.show();
  dialogs::formp3& first = dialogs::showHelp(dialogs::sondrelHelpCopy(), &owner);
  dialogs::formp3& second = dialogs::showHelp(dialogs::sondrelHelpCopy(), &owner);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.parentWidget(), &owner);
  EXPECT_TRUE(first.isWindow()) << "an owned window, not a child control";
  EXPECT_FALSE(first.isModal());
}

TEST_F(HelpWindowTest, WithoutOwnerItStandsAlone) {
  EXPECT_EQ(dialogs::showHelp(dialogs::partivoHelpCopy(), nullptr).parentWidget(), nullptr);
}

TEST_F(HelpWindowTest, ExitHidesTheTextAndUnloadsAndTheNextShowShowsTheTextAgain) {
  dialogs::formp3& help = dialogs::showHelp(dialogs::partivoHelpCopy(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  QTest::mouseClick(help.CmdExit, Qt::LeftButton);
  EXPECT_TRUE(help.Text2->isHidden());
  EXPECT_FALSE(help.isVisible());
  runDeferredDeletes();
  EXPECT_EQ(dialogs::loadedHelp(), nullptr);
  EXPECT_TRUE(dialogs::showHelp(dialogs::partivoHelpCopy(), nullptr).Text2->isVisible());
}

TEST_F(HelpWindowTest, TheCloseBoxUnloadsIt) {
  dialogs::showHelp(dialogs::sondrelHelpCopy(), nullptr).close();
  runDeferredDeletes();
  EXPECT_EQ(dialogs::loadedHelp(), nullptr);
}

}  // namespace
}  // namespace dialog_testing
