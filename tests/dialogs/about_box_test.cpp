// The About box: one window per program, without an owner, closed and unloaded by OK, Enter, Esc
// or its close box.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/x11_properties.h"

namespace dialog_testing {
namespace {

using AboutTest = DialogTest;

TEST_F(AboutTest, EachProgramShowsItsOwnTexts) {
  struct Case {
    dialogs::AboutCopy copy;
    QString version;
    QString description;
  };
  const Case cases[] = {
      {dialogs::partivoAboutCopy(), QStringLiteral("Partikit 1.0"), QStringLiteral("Partivo")},
      {dialogs::sondrelAboutCopy(), QStringLiteral("   Fast  Brevanto Karaoke 2.3"), QString()},
  };
  for (const Case& c : cases) {
    dialogs::frmAbout& about = dialogs::showAbout(c.copy);
    EXPECT_EQ(about.lblVersion->text(), c.version);
    if (!c.description.isEmpty()) {
      EXPECT_EQ(about.lblDescription->text(), c.description);
    }
    EXPECT_FALSE(about.lblDisclaimer->text().isEmpty()) << "the credit line names the maker";
    EXPECT_EQ(about.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(about.windowTitle().isEmpty());
    EXPECT_EQ(about.size(), QSize(410, 321)) << "6150 x 4815 twips";
    about.close();
    runDeferredDeletes();
  }
}

// Qt gives the window manager the program's name for an empty title. On an X11 display (the test
// also runs under Xvfb) both title properties must be there and empty.
TEST_F(AboutTest, TheWindowManagerIsToldAnEmptyTitle) {
  dialogs::frmAbout& about = dialogs::showAbout(dialogs::partivoAboutCopy());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_TRUE(about.windowHandle()->title().isEmpty());
  if (!onX11()) return;
  for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
    const QByteArray title = windowProperty(about, name);
    EXPECT_FALSE(title.isNull()) << name << " is set";
    EXPECT_EQ(title.toStdString(), "") << name;
  }
}

TEST_F(AboutTest, ConverterDescriptionPutsEachItemOnALineOfItsOwn) {
  const dialogs::frmAbout& about = dialogs::showAbout(dialogs::sondrelAboutCopy());
  const QString description = about.lblDescription->text();
  for (const char* item : {"MIDI to WAV", "WAV to MP3", "Brevanto", "Polyfont"}) {
    EXPECT_TRUE(description.contains(QLatin1String(item))) << item;
  }
  const QFontMetrics metrics(about.lblDescription->font());
  EXPECT_GT(about.lblDescription->heightForWidth(about.lblDescription->width()), 3 * metrics.lineSpacing())
      << "four lines";
}

TEST_F(AboutTest, ShownTwiceIsOneWindowWithoutOwner) {
  dialogs::frmAbout& first = dialogs::showAbout(dialogs::partivoAboutCopy());
  dialogs::frmAbout& second = dialogs::showAbout(dialogs::partivoAboutCopy());
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.parentWidget(), nullptr);
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(first.isModal());
}

TEST_F(AboutTest, OkEnterEscAndTheCloseBoxUnloadIt) {
  const std::pair<const char*, std::function<void(dialogs::frmAbout&)>> closings[] = {
      {"OK", [](dialogs::frmAbout& about) { QTest::mouseClick(about.cmdOK, Qt::LeftButton); }},
      {"Enter", [](dialogs::frmAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }},
      {"Esc", [](dialogs::frmAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
      {"close box", [](dialogs::frmAbout& about) { about.close(); }},
  };
  for (const auto& [name, closeIt] : closings) {
    dialogs::frmAbout& about = dialogs::showAbout(dialogs::partivoAboutCopy());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about)) << name;
    closeIt(about);
    runDeferredDeletes();
    EXPECT_EQ(dialogs::loadedAbout(), nullptr) << name;
  }
  EXPECT_NE(&dialogs::showAbout(dialogs::partivoAboutCopy()), nullptr) << "the next Show loads it again";
}

}  // namespace
}  // namespace dialog_testing
