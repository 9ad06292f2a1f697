// Printing "leggimi.txt" from the help window: the notice, the editor's printer dialog, the file's
// lines as they stand below an 18-point empty line, and the failures that print nothing.

#include "platform/forms/printer.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/pdf_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

namespace dialog_testing {
namespace {

using testing_support::PrintedLine;

constexpr double kHeadingTopPoints = 4000.0 / 20.0;  // 4000 twips
// Liberation Sans sets lines at 1.149 times the font size.
constexpr double kLineFactor = 1.149;

class HelpPrintingTest : public DialogTest {
 protected:
  QString pdf() const { return folder_.file(QStringLiteral("printed.pdf")); }

  // Presses the window's print button, answering the notice.
  void print(const dialogs::HelpCopy& copy) {
    dialogs_->answerMessage(forms::vbOK);
    dialogs::formp3& help = dialogs::showHelp(copy, nullptr);
    QTest::mouseClick(help.CmdPrint, Qt::LeftButton);
    ASSERT_FALSE(dialogs_->messages().empty());
    const testing_support::ShownMessage& notice = dialogs_->messages().front();
    EXPECT_EQ(notice.text, QStringLiteral("Controllare la Stampante"));
    EXPECT_EQ(notice.style, forms::vbOKOnly);
    EXPECT_EQ(notice.title, QStringLiteral("Brisolde"));
  }

  // The printed lines, one a line, for readable failures.
  static std::string texts(const std::vector<PrintedLine>& lines) {
    QStringList all;
    for (const PrintedLine& line : lines) all << line.text;
    return all.join(QLatin1Char('\n')).toStdString();
  }

  testing_support::ScopedPdfPrinter printer_{pdf()};
};

TEST_F(HelpPrintingTest, LinesPrintAsTheyStandOnePrintedLinePerFileLine) {
  struct Case {
    const char* name;
    QByteArray file;
    QStringList printed;
  };
  const Case cases[] = {
      {"commas and quotes", "Uno, due, \"tre\"\n'apice', \"virgolette\", fine\n",
       {QStringLiteral("Uno, due, \"tre\""), QStringLiteral("'apice', \"virgolette\", fine")}},
      {"CR LF and no end on the last line", "prima\r\nseconda, terza\r\nquarta", 
       {QStringLiteral("prima"), QStringLiteral("seconda, terza"), QStringLiteral("quarta")}},
      {"Windows-1252", "perch\xe8 cos\xec\n", {QStringLiteral("perchè così")}},
      {"UTF-8", "perch\xc3\xa8 cos\xc3\xac\n", {QStringLiteral("perchè così")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeHelpFile(c.file);
    print(dialogs::sondrelHelpCopy());
    EXPECT_EQ(texts(testing_support::printedLines(pdf())), c.printed.join(QLatin1Char('\n')).toStdString());
    TearDown();
    QFile::remove(pdf());
  }
}

TEST_F(HelpPrintingTest, AnEmptyEighteenPointLineFourThousandTwipsDownThenTwelvePointLines) {
  writeHelpFile("uno\n\ndue\n");
  print(dialogs::sondrelHelpCopy());
  const std::vector<PrintedLine> lines = testing_support::printedLines(pdf());
  ASSERT_EQ(lines.size(), 2U);
  const double pageTop = forms::currentPrinter().pageLayout().paintRect(QPageLayout::Point).top();
  EXPECT_NEAR(lines[0].top, pageTop + kHeadingTopPoints + 18 * kLineFactor, 2.0) << "below the 18-point line";
  for (const PrintedLine& line : lines) EXPECT_NEAR(line.height, 12 * kLineFactor, 1.0) << "12-point text";
  EXPECT_NEAR(lines[1].top - lines[0].top, 2 * 12 * kLineFactor, 1.0) << "the empty file line is an empty printed line";
  const QStringList fonts = testing_support::pdfFonts(pdf());
  ASSERT_EQ(fonts.size(), 1);
  EXPECT_TRUE(fonts.front().contains(QLatin1String("LiberationSans"))) << fonts.front().toStdString();
  EXPECT_TRUE(fonts.front().endsWith(QLatin1String(" emb")));
}

TEST_F(HelpPrintingTest, LongFilesGoOnToMorePagesFromTheirTop) {
  QByteArray file;
  for (int i = 1; i <= 100; ++i) file += "riga " + QByteArray::number(i) + "\n";
  writeHelpFile(file);
  print(dialogs::sondrelHelpCopy());
  const std::vector<PrintedLine> lines = testing_support::printedLines(pdf());
  ASSERT_EQ(lines.size(), 100U);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[i].text, QStringLiteral("riga %1").arg(i + 1));
  const auto secondPage = std::find_if(lines.begin(), lines.end(), [](const PrintedLine& l) { return l.page == 2; });
  ASSERT_NE(secondPage, lines.end());
  const double pageTop = forms::currentPrinter().pageLayout().paintRect(QPageLayout::Point).top();
  EXPECT_NEAR(secondPage->top, pageTop, 2.0) << "no heading space on later pages";
}

TEST_F(HelpPrintingTest, TheEditorsCopyPrintsWhereThePrinterDialogSays) {
  writeHelpFile("uno\n");
  const QString chosen = folder_.file(QStringLiteral("chosen.pdf"));
  forms::PrinterDialogResult toFile;
  toFile.cancelled = false;
  toFile.printer.outputFile = chosen;
  const struct {
    const char* name;
    forms::PrinterDialogResult answer;
    bool printed;
    QString says;  // after the notice; empty: nothing
  } cases[] = {
      {"cancelled", forms::PrinterDialogResult{}, false, QString()},
      {"neither a printer nor a file", forms::PrinterDialogResult{.cancelled = false, .printer = {}}, false,
       QStringLiteral("Stampa non riuscita: nessuna stampante disponibile")},
      {"a file, after a job that found no printer", toFile, true, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Where the system has a printer, a dialog confirmed without a file prints on it.
    const bool onTheDevice = !c.answer.cancelled && c.answer.printer.outputFile.isEmpty();
    if (onTheDevice && !QPrinterInfo::availablePrinterNames().isEmpty()) continue;
    const std::size_t shownBefore = dialogs_->messages().size();
    dialogs_->answerPrinter(c.answer);
    if (!c.says.isEmpty()) dialogs_->answerMessage(forms::vbOK);
    print(dialogs::partivoHelpCopy());
    EXPECT_TRUE(dialogs_->allAnswersUsed()) << "the printer dialog was asked";
    EXPECT_EQ(QFileInfo::exists(chosen), c.printed);
    if (c.printed) {
      EXPECT_EQ(texts(testing_support::printedLines(chosen)), "uno");
    }
    EXPECT_FALSE(QFileInfo::exists(pdf())) << "the dialog's answer decides where the text goes";
    QStringList shown;
    for (std::size_t i = shownBefore + 1; i < dialogs_->messages().size(); ++i) shown << dialogs_->messages()[i].text;
    EXPECT_EQ(shown, c.says.isEmpty() ? QStringList() : QStringList{c.says});
    TearDown();
    QFile::remove(chosen);
  }
}

TEST_F(HelpPrintingTest, AMissingOrUnreadableHelpFileIsReportedAndNothingPrints) {
  const QString helpFile = folder_.file(QStringLiteral("leggimi.txt"));
  for (const bool asFolder : {false, true}) {
    if (asFolder) {
      ASSERT_TRUE(QDir().mkdir(helpFile));
    }
    dialogs_->answerMessage(forms::vbOK);
    print(dialogs::partivoHelpCopy());
    ASSERT_EQ(dialogs_->messages().size(), asFolder ? 4U : 2U);
    const testing_support::ShownMessage& report = dialogs_->messages().back();
    EXPECT_EQ(report.text, QStringLiteral("Impossibile leggere il file ") + helpFile);
    EXPECT_EQ(report.style, forms::vbExclamation);
    EXPECT_EQ(report.title, QStringLiteral("Brisolde"));
    EXPECT_EQ(dialogs_->printerRequests().size(), 0U) << "no printer dialog";
    EXPECT_FALSE(QFileInfo::exists(pdf()));
  }
}

TEST_F(HelpPrintingTest, APrintingErrorIsReportedAndLeavesNoDocument) {
  writeHelpFile("uno\n");
  const QString unreachable = folder_.file(QStringLiteral("missing/printed.pdf"));
  forms::currentPrinter().setOutputFileName(unreachable);
  dialogs_->answerMessage(forms::vbOK);
  print(dialogs::sondrelHelpCopy());
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Stampa non riuscita su ") + unreachable);
  EXPECT_EQ(dialogs_->messages().back().style, forms::vbExclamation);
  EXPECT_FALSE(QFileInfo::exists(unreachable));
}

}  // namespace
}  // namespace dialog_testing
