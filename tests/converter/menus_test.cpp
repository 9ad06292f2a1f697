// The converter's menu bar as a whole, the items that reach outside the window (About box, help
// window, the editor program) and the support mail link.

#include "dialogs/program_copies.h"
#include "common/elided_label.h"
#include "tests/converter/render_window.h"
#include "tests/support/menu_clicks.h"
#include "tests/support/pdf_printer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using render_testing::RenderWindowTest;
using testing_support::clickMenuBarEntry;
using testing_support::clickMenuItem;

class Menus : public RenderWindowTest {
 protected:
  ~Menus() override {
    if (dialogs::frmAbout* about = dialogs::loadedAbout()) about->close();
    if (dialogs::formp3* help = dialogs::loadedHelp()) help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QMenuBar* bar() { return window().menuBar(); }

  // A stand-in "partivo" in the program folder that adds a line to "starts.log" at each start,
  // with the number of arguments it got.
  void writeEditorStandIn() {
    QFile script(folder_.file(QStringLiteral("partivo")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$#\" >> \"$(dirname \"$0\")/starts.log\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }

  QStringList editorStarts() const {
    QFile log(folder_.file(QStringLiteral("starts.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

// The support mail link on a PATH of its own, where a stand-in desktop opener may stand.
class MailLink : public Menus {
 protected:
  MailLink() : path_(qgetenv("PATH")) { qputenv("PATH", openerFolder_.path().toUtf8()); }
  ~MailLink() override { qputenv("PATH", path_); }

  QString openerFile(const QString& name) const { return openerFolder_.filePath(name); }

  // The opener: writes the arguments it got into "opener.log", waits until the test lets it go
  // (or gives up after a long while) and ends with exitCode.
  void writeOpenerEndingWith(int exitCode) {
    writeOpener("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + openerFile(QStringLiteral("opener.log")).toUtf8() +
                "'\ntries=0\nwhile [ ! -e '" + openerFile(QStringLiteral("release")).toUtf8() +
                "' ] && [ $tries -lt 3000 ]; do /bin/sleep 0.01; tries=$((tries + 1)); done\n: > '" +
                openerFile(QStringLiteral("finished")).toUtf8() + "'\nexit " + QByteArray::number(exitCode) + "\n");
  }

  void writeOpener(const QByteArray& script) {
    QFile opener(openerFile(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(script);
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
  }

  void releaseOpener() {
    QFile release(openerFile(QStringLiteral("release")));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
  }

  QStringList openerArguments() const {
    QFile log(openerFile(QStringLiteral("opener.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  void clickLink() {
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QTest::mouseClick(window().Label6, Qt::LeftButton);
  }

  // Once the window has heard how the opener it started ended.
  bool openerDealtWith() {
    return QTest::qWaitFor([this] { return window().findChildren<QProcess*>().isEmpty(); }, 60000);
  }

  void expectTheAddressGiven() {
    ASSERT_EQ(dialogs_->messages().size(), 1U);
    EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("No mail program could be opened. Please write to ") +
                                                dialogs::supportAddress() +
                                                QStringLiteral(" from the mail program or web mail you use."));
    EXPECT_EQ(dialogs_->messages()[0].style, forms::vbExclamation);
    EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brevanto Polyfont"));
  }

 private:
  QTemporaryDir openerFolder_;
  QByteArray path_;
};

// Which menu entries are enabled.
struct Enabled {
  bool options, lrcCreator, exit, help, about;
  friend bool operator==(const Enabled&, const Enabled&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Enabled& e) {
    return out << "options " << e.options << " lrcCreator " << e.lrcCreator << " exit " << e.exit << " help " << e.help << " about " << e.about;
  }
};

QStringList captionsOf(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* action : actions) captions << action->text();
  return captions;
}

TEST_F(Menus, TheBarHoldsOptionsHelpAndAboutInOrderWithTheirAccessKeys) {
  EXPECT_EQ(captionsOf(bar()->actions()),
            (QStringList{QStringLiteral("&Options"), QStringLiteral("Help"), QStringLiteral("About")}));
  EXPECT_EQ(captionsOf(window().mnuconf->actions()),
            (QStringList{QStringLiteral("&Tolvamp Editor"), QStringLiteral("Partivo"), QStringLiteral("&LRC Creator"),
                         QStringLiteral("Save Configuration"), QStringLiteral("Exit")}));
  EXPECT_EQ(QKeySequence::mnemonic(QStringLiteral("&Options")), QKeySequence(Qt::ALT | Qt::Key_O));
  EXPECT_EQ(window().Shelp->menu(), nullptr) << "Help and About are entries without items";
  EXPECT_EQ(window().Sabout->menu(), nullptr);
}

TEST_F(Menus, EnabledStatesFollowOpenPlayStopAndTheWaveRender) {
  const auto enabled = [this] {
    const sondrel::frmMidiTest& w = window();
    return Enabled{w.mnuconf->menuAction()->isEnabled(), w.Mmp3->isEnabled(), w.Mnuexit->isEnabled(), w.Shelp->isEnabled(),
                   w.Sabout->isEnabled()};
  };
  EXPECT_EQ(enabled(), (Enabled{true, false, true, true, true})) << "at start";
  openSong(saveSong(render_testing::twoToneSong(2)));
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true, true})) << "after open";
  window().CmdPlay->click();
  EXPECT_EQ(enabled(), (Enabled{true, false, false, true, true})) << "while playing";
  window().cmdStop->click();
  EXPECT_EQ(enabled(), (Enabled{true, false, true, true, true})) << "after stop";
  Enabled duringRender{};
  QTimer::singleShot(0, &window(), [&] { duringRender = enabled(); });
  renderWithWaveButton();
  EXPECT_EQ(duringRender, (Enabled{false, false, false, true, true})) << "during the Wave render";
  EXPECT_EQ(enabled(), (Enabled{true, false, true, true, true})) << "after the render";
}

TEST_F(Menus, PartivoStartsTheEditorOncePerClickWithoutArguments) {
  writeEditorStandIn();
  clickMenuItem(bar(), window().mnuconf, window().Snorma);
  clickMenuItem(bar(), window().mnuconf, window().Snorma);
  EXPECT_TRUE(waitFor([this] { return editorStarts().size() == 2; }, 10000)) << editorStarts().join(' ').toStdString();
  EXPECT_EQ(editorStarts(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(Menus, AnEditorThatCannotStartIsReportedAndTheConverterGoesOn) {
  dialogs_->answerMessage(forms::vbOK);
  clickMenuItem(bar(), window().mnuconf, window().Snorma);
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Can't start ") + folder_.file(QStringLiteral("partivo")));
  EXPECT_EQ(dialogs_->messages()[0].style, forms::vbExclamation);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brevanto Polyfont"));
  EXPECT_FALSE(processEnd_.ended());
}

TEST_F(MailLink, TheLabelWritesToTheSupportAddressWithTheSubject) {
  EXPECT_EQ(window().Label6->text(), dialogs::supportAddress());
  writeOpenerEndingWith(0);
  releaseOpener();
  clickLink();
  ASSERT_TRUE(openerDealtWith());
  EXPECT_EQ(openerArguments(), QStringList{QStringLiteral("mailto:") + dialogs::supportAddress() +
                                           QStringLiteral("?subject=(Informazioni%20Fast%20Brevanto%20KARAOKE%202.3)")});
  EXPECT_TRUE(dialogs_->messages().empty());
}

// How the desktop's opener ends: 0 when it handed the link on, otherwise nothing could open it
// (3 and 4 are what the desktop's opener reports when no program takes the link).
struct OpenerEnd {
  const char* name;
  int exitCode;
  bool addressGiven;
  friend std::ostream& operator<<(std::ostream& out, const OpenerEnd& end) { return out << end.name; }
};

class MailLinkOpenerEnds : public MailLink, public testing::WithParamInterface<OpenerEnd> {};

TEST_P(MailLinkOpenerEnds, TheAddressIsGivenOnceTheOpenerReportsThatNothingCouldOpenTheLink) {
  writeOpenerEndingWith(GetParam().exitCode);
  if (GetParam().addressGiven) dialogs_->answerMessage(forms::vbOK);
  clickLink();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(openerFile(QStringLiteral("opener.log"))); }, 60000));
  EXPECT_FALSE(QFile::exists(openerFile(QStringLiteral("finished")))) << "the window waited for the opener";
  EXPECT_TRUE(dialogs_->messages().empty()) << "nothing is said while the opener runs";
  releaseOpener();
  ASSERT_TRUE(openerDealtWith());
  if (GetParam().addressGiven) {
    expectTheAddressGiven();
  } else {
    EXPECT_TRUE(dialogs_->messages().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(ByExitCode, MailLinkOpenerEnds,
                         testing::Values(OpenerEnd{"HandedOn", 0, false}, OpenerEnd{"NoProgramFound", 3, true},
                                         OpenerEnd{"OpeningFailed", 4, true}),
                         [](const testing::TestParamInfo<OpenerEnd>& row) { return std::string(row.param.name); });

TEST_F(MailLink, AnOpenerThatCannotStartCountsAsNoMailProgram) {
  writeOpener("#!/no/such/interpreter\n");
  dialogs_->answerMessage(forms::vbOK);
  clickLink();
  ASSERT_TRUE(openerDealtWith());
  expectTheAddressGiven();
}

// With no opener on the PATH the test platform, like a desktop without any launcher, has nothing
// to open a mail link with.
TEST_F(MailLink, WithoutAnyOpenerTheUserIsGivenTheSupportAddress) {
  dialogs_->answerMessage(forms::vbOK);
  clickLink();
  expectTheAddressGiven();
}

TEST_F(Menus, HelpIsOwnedByTheWindowAboutByNoneAndBothStayOneWindowWhilePlaying) {
  const HSTREAM stream = openSong(saveSong(render_testing::twoToneSong(1200)));
  window().CmdPlay->click();
  window().show();
  for (int click = 0; click < 2; ++click) {
    clickMenuBarEntry(bar(), window().Shelp);
    clickMenuBarEntry(bar(), window().Sabout);
  }
  ASSERT_NE(dialogs::loadedHelp(), nullptr);
  ASSERT_NE(dialogs::loadedAbout(), nullptr);
  EXPECT_EQ(dialogs::loadedHelp()->parentWidget(), &window());
  EXPECT_EQ(dialogs::loadedAbout()->parentWidget(), nullptr);
  int helpWindows = 0;
  for (const QWidget* top : QApplication::topLevelWidgets()) helpWindows += qobject_cast<const dialogs::formp3*>(top) != nullptr;
  EXPECT_EQ(helpWindows, 1);
  EXPECT_TRUE(isPlaying(stream)) << "neither window stops the song";
}

TEST_F(Menus, HelpPrintsTheProgramFoldersHelpFile) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(SONDREL_BUILT_HELP_FILE), folder_.file(QStringLiteral("leggimi.txt"))));
  const QString pdf = folder_.file(QStringLiteral("leggimi.pdf"));
  testing_support::ScopedPdfPrinter printer(pdf);
  clickMenuBarEntry(bar(), window().Shelp);
  dialogs_->answerMessage(forms::vbOK);
  QTest::mouseClick(dialogs::loadedHelp()->CmdPrint, Qt::LeftButton);

  QFile helpFile(QStringLiteral(SONDREL_BUILT_HELP_FILE));
  ASSERT_TRUE(helpFile.open(QIODevice::ReadOnly));
  QStringList expected;
  for (const QString& line : QString::fromUtf8(helpFile.readAll()).split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) expected << line.simplified();
  }
  QStringList printed;
  for (const testing_support::PrintedLine& line : testing_support::printedLines(pdf)) printed << line.text;
  EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(dialogs_->messages().size(), 1U) << "the notice only";
}

// The guide in the help window is the user's only description of the main window: every caption
// the user reads on it before a song is opened (its buttons, boxes, options and the event-text
// label) is named there.
TEST_F(Menus, TheGuideNamesEveryCaptionOfTheWindow) {
  window().show();
  clickMenuBarEntry(bar(), window().Shelp);
  ASSERT_NE(dialogs::loadedHelp(), nullptr);
  const QString guide = dialogs::loadedHelp()->Text2->toPlainText();
  QStringList captions{window().Label12->text()};
  for (const QAbstractButton* button : window().findChildren<QAbstractButton*>()) {
    captions << button->text().remove(QLatin1Char('&')).simplified();
  }
  QStringList unnamed;
  for (const QString& caption : captions) {
    const bool isWord = caption.size() > 1 && caption.front().isLetter();
    if (isWord && !guide.contains(caption, Qt::CaseInsensitive) && !unnamed.contains(caption)) unnamed << caption;
  }
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

