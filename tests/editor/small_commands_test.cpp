// The editor's menu bar and its small commands: the system mixer buttons, About and Help,
// "Select Audio Drive", the hidden bit-rate list, and where the windows open.

#include "dialogs/program_copies.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/menu_clicks.h"
#include "tests/support/pdf_printer.h"
#include "tests/support/widget_places.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace editor_testing {
namespace {

using testing_support::clickMenuBarEntry;
using testing_support::clickMenuItem;

// Which menu entries are enabled.
struct Enabled {
  bool options, tools, exit, help, about;
  friend bool operator==(const Enabled&, const Enabled&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Enabled& e) {
    return out << "options " << e.options << " tools " << e.tools << " exit " << e.exit << " help " << e.help << " about " << e.about;
  }
};

QStringList captionsOf(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* action : actions) captions << action->text();
  return captions;
}

class SmallCommands : public EditorTest {
 protected:
  void TearDown() override {
    if (dialogs::frmAbout* about = dialogs::loadedAbout()) about->close();
    if (dialogs::formp3* help = dialogs::loadedHelp()) help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qputenv("PATH", path_);
    EditorTest::TearDown();
  }

  QMenuBar* bar() { return window().menuBar(); }

  // PATH holds only a scratch folder: with a stand-in mixer that logs its arguments, or empty.
  QString useMixerStandIn(bool installed) {
    const QString bin = folder_.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = folder_.file(QStringLiteral("mixer.log"));
    if (installed) {
      QFile script(bin + QStringLiteral("/pavucontrol"));
      EXPECT_TRUE(script.open(QIODevice::WriteOnly));
      script.write("#!/bin/sh\necho \"$@\" >> '" + log.toUtf8() + "'\n");
      script.close();
      script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    qputenv("PATH", bin.toUtf8());
    return log;
  }

  static QStringList logLines(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QByteArray path_ = qgetenv("PATH");
};

TEST_F(SmallCommands, TheBarHoldsOptionsToolsHelpAndAboutInOrder) {
  EXPECT_EQ(captionsOf(bar()->actions()), (QStringList{QStringLiteral("&Options"), QStringLiteral("Tools"),
                                                       QStringLiteral("Help"), QStringLiteral("About")}));
  EXPECT_EQ(captionsOf(window().mnuconf->actions()),
            (QStringList{QStringLiteral("Select Audio Drive"), QStringLiteral("&NoStop"), QStringLiteral("Exit")}));
  EXPECT_EQ(captionsOf(window().cvmenu->actions()), QStringList{QStringLiteral("KarToMid")});
  EXPECT_EQ(window().Shelp->menu(), nullptr);
  EXPECT_EQ(window().Sabout->menu(), nullptr);
}

TEST_F(SmallCommands, ExitIsDisabledFromPlayUntilStopWhileHelpAndAboutStayEnabled) {
  const auto enabled = [this] {
    const partivo::frmMidiTest& w = window();
    return Enabled{w.mnuconf->menuAction()->isEnabled(), w.cvmenu->menuAction()->isEnabled(), w.Mnuexit->isEnabled(), w.Shelp->isEnabled(),
                   w.Sabout->isEnabled()};
  };
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 30));
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true, true})) << "after open";
  window().CmdPlay->click();
  EXPECT_EQ(enabled(), (Enabled{true, true, false, true, true})) << "while playing";
  window().cmdStop->click();
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true, true})) << "after stop";
}

TEST_F(SmallCommands, TheMixerButtonsOpenThePlaybackAndRecordingViews) {
  const QString log = useMixerStandIn(true);
  window().show();
  QTest::mouseClick(window().Comout, Qt::LeftButton);
  QTest::mouseClick(window().Cominput, Qt::LeftButton);
  const bool bothStarted = QTest::qWaitFor([&] { return logLines(log).size() == 2; }, 10000);
  ASSERT_TRUE(bothStarted);
  QStringList views = logLines(log);
  views.sort();
  EXPECT_EQ(views, (QStringList{QStringLiteral("--tab=1"), QStringLiteral("--tab=2")}));
}

TEST_F(SmallCommands, WithoutTheMixerProgramBothButtonsSayNonDisponibile) {
  useMixerStandIn(false);
  window().show();
  dialogs_->answerMessage().answerMessage();
  QTest::mouseClick(window().Comout, Qt::LeftButton);
  QTest::mouseClick(window().Cominput, Qt::LeftButton);
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  for (const testing_support::ShownMessage& message : dialogs_->messages()) {
    EXPECT_EQ(message.text, QStringLiteral("Non Disponibile "));
    EXPECT_EQ(message.style, forms::vbOKOnly | forms::vbInformation);
    EXPECT_EQ(message.title, QStringLiteral("Brisolde"));
  }
}

TEST_F(SmallCommands, AboutAndHelpAreOneWindowEachWithoutOwner) {
  window().show();
  for (int click = 0; click < 2; ++click) {
    clickMenuBarEntry(bar(), window().Sabout);
    clickMenuBarEntry(bar(), window().Shelp);
  }
  ASSERT_NE(dialogs::loadedAbout(), nullptr);
  ASSERT_NE(dialogs::loadedHelp(), nullptr);
  EXPECT_EQ(dialogs::loadedAbout()->parentWidget(), nullptr);
  EXPECT_EQ(dialogs::loadedHelp()->parentWidget(), nullptr);
  EXPECT_EQ(dialogs::loadedAbout()->lblVersion->text(), QStringLiteral("Partikit 1.0"));
  EXPECT_TRUE(dialogs::loadedHelp()->Text2->toPlainText().startsWith(QLatin1String("Partivo")));
}

TEST_F(SmallCommands, TheWindowHelpAndAboutOpenWhollyInTheMiddleOfTheScreen) {
  partivo::frmMidiTest& main = window();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const QRect screen = testing_support::testScreenArea();
  testing_support::expectWhollyOnScreenCentredOn(main, screen);
  testing_support::expectMenuBarEntryOpensCentredOn(bar(), main.Shelp, [] { return dialogs::loadedHelp(); }, screen);
  testing_support::expectMenuBarEntryOpensCentredOn(bar(), main.Sabout, [] { return dialogs::loadedAbout(); }, screen);
}

TEST_F(SmallCommands, HelpPrintsTheHelpFileIntoThePdfFileChosenInThePrinterDialog) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(PARTIVO_BUILT_HELP_FILE), folder_.file(QStringLiteral("leggimi.txt"))));
  // Whatever the printer held before, the file chosen in the dialog is where the text goes.
  testing_support::ScopedPdfPrinter before(folder_.file(QStringLiteral("before.pdf")));
  const QString chosen = folder_.file(QStringLiteral("leggimi.pdf"));
  window().show();
  clickMenuBarEntry(bar(), window().Shelp);
  dialogs_->answerMessage(forms::vbOK).answerPrintToFile(chosen);
  QTest::mouseClick(dialogs::loadedHelp()->CmdPrint, Qt::LeftButton);

  EXPECT_EQ(dialogs_->messages().size(), 1U) << "the notice only";
  ASSERT_TRUE(QFile::exists(chosen));
  EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("before.pdf"))));
  QFile helpFile(QStringLiteral(PARTIVO_BUILT_HELP_FILE));
  ASSERT_TRUE(helpFile.open(QIODevice::ReadOnly));
  const QString firstLine = QString::fromUtf8(helpFile.readLine()).simplified();
  const std::vector<testing_support::PrintedLine> printed = testing_support::printedLines(chosen);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.front().text, firstLine);
}

TEST_F(SmallCommands, SelectAudioDriveShowsAnEmptyList) {
  window().show();
  EXPECT_TRUE(window().cmbSelChange->isHidden());
  clickMenuItem(bar(), window().mnuconf, window().SelAudio);
  EXPECT_TRUE(window().cmbSelChange->isVisible());
  EXPECT_EQ(window().cmbSelChange->count(), 0);
}

TEST_F(SmallCommands, TheHiddenBitRateListHoldsFortyRatesAndAnswersMp3Setup) {
  QComboBox* list = window().Combo2;
  EXPECT_TRUE(list->isHidden());
  ASSERT_EQ(list->count(), 40);
  for (int i = 0; i < 40; ++i) {
    const int kbps = 320 - 8 * i;
    EXPECT_EQ(list->itemText(i), kbps == 192 ? QStringLiteral("192 ") : QString::number(kbps));
  }
  EXPECT_EQ(list->placeholderText(), QStringLiteral("BitRate"));

  // Nothing in the program shows it; a user who reached it would pick with the keyboard.
  window().show();
  list->show();
  list->setFocus();
  dialogs_->answerMessage();
  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Mp3 Setup"));
  EXPECT_EQ(dialogs_->messages()[0].style, forms::vbOKOnly | forms::vbQuestion);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brisolde"));
  EXPECT_TRUE(list->isHidden());
}

}  // namespace
}  // namespace editor_testing
