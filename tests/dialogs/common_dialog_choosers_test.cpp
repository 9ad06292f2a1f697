// CommonDialog's colour, font and printer dialogs and help.

#include "platform/forms/printer.h"
#include "tests/dialogs/common_dialog_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace dialogs_test {
namespace {

forms::CustomColors allWhite() {
  forms::CustomColors colors;
  colors.fill(forms::kWhite);
  return colors;
}

TEST_F(CommonDialogTest, TheColourDialogOpensOnRGBResultWithItsOwnFlagBits) {
  dialog.hOwner(9);
  dialog.RGBResult(0xFF);
  dialog.flags(0x1FF);
  forms::ColorDialogResult chosen;
  chosen.cancelled = false;
  chosen.color = 0x00FF8000;
  chosen.customColors = allWhite();
  dialogs->answerColor(chosen);
  dialog.ShowColor();

  ASSERT_EQ(dialogs->colorRequests().size(), 1U);
  const forms::ColorDialogRequest& request = dialogs->colorRequests()[0];
  EXPECT_EQ(request.owner, WId{9});
  EXPECT_EQ(request.color, 0xFF);
  EXPECT_EQ(request.flags, 0xF);
  EXPECT_EQ(request.customColors, allWhite());
  EXPECT_EQ(dialog.RGBResult(), 0x00FF8000);
  EXPECT_EQ(forms::qtColor(0xFF), QColor(Qt::red));
  EXPECT_EQ(forms::rgbValue(QColor(0x10, 0x20, 0x30)), 0x302010);
}

TEST_F(CommonDialogTest, CustomColoursStayFromOneColourDialogToTheNext) {
  forms::ColorDialogResult cancelledWithColours;
  cancelledWithColours.customColors = allWhite();
  cancelledWithColours.customColors[3] = 0x123456;
  dialogs->answerColor(cancelledWithColours).answerColor({});
  dialog.ShowColor();
  dialog.ShowColor();
  ASSERT_EQ(dialogs->colorRequests().size(), 2U);
  EXPECT_EQ(dialogs->colorRequests()[1].customColors[3], 0x123456);
  EXPECT_EQ(dialogs->colorRequests()[1].customColors[0], forms::kWhite);

  // Another instance starts white again.
  dialogs::CommonDialog other{actions};
  dialogs->answerColor({});
  other.ShowColor();
  EXPECT_EQ(dialogs->colorRequests()[2].customColors, allWhite());
}

TEST_F(CommonDialogTest, TheFontDialogGetsTheFontPropertiesWhateverTheFlags) {
  dialog.hOwner(3);
  dialog.flags(0x3);  // would ask for printer fonts: the font dialog ignores flags
  dialog.FontName(QStringLiteral("DejaVu Sans"));
  dialog.FontSize(12);
  dialog.Bold(true);
  dialog.Underline(true);
  dialog.RGBResult(0xFF);
  dialogs->answerFont({});
  dialog.ShowFont();
  ASSERT_EQ(dialogs->fontRequests().size(), 1U);
  EXPECT_EQ(dialogs->fontRequests()[0].owner, WId{3});
  EXPECT_EQ(dialogs->fontRequests()[0].font,
            (forms::FontChoice{QStringLiteral("DejaVu Sans"), 120, true, false, true, false, 0xFF}));
}

TEST_F(CommonDialogTest, AChosenFontComesBackInTheProperties) {
  dialog.Bold(true);
  dialog.FontName(QStringLiteral("Old"));
  forms::FontDialogResult chosen;
  chosen.cancelled = false;
  chosen.font = {QStringLiteral("Liberation Serif"), 135, false, true, false, true, 0x00FF00};
  dialogs->answerFont(chosen);
  dialog.Action(4);
  EXPECT_EQ(dialog.FontName(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(dialog.FontSize(), 13);  // 13.5 points: the tenths are dropped
  EXPECT_FALSE(dialog.Bold());
  EXPECT_TRUE(dialog.Italic());
  EXPECT_FALSE(dialog.Underline());
  EXPECT_TRUE(dialog.StrikeThru());
  EXPECT_EQ(dialog.RGBResult(), 0x00FF00);

  // A face name comes back at most 79 characters long; none leaves FontName as it was.
  chosen.font.faceName = QString(90, QChar('f'));
  dialogs->answerFont(chosen);
  dialog.ShowFont();
  EXPECT_EQ(dialog.FontName(), QString(79, QChar('f')));
  dialog.FontName(QStringLiteral("Kept"));
  chosen.font.faceName.clear();
  dialogs->answerFont(chosen);
  dialog.ShowFont();
  EXPECT_EQ(dialog.FontName(), QStringLiteral("Kept"));
}

TEST_F(CommonDialogTest, AFontNameLongerThan32CharactersFailsBeforeTheDialog) {
  dialog.FontName(QString(33, QChar('a')));
  EXPECT_EQ(raisedBy([&] { dialog.ShowFont(); }), dialogs::kInvalidCallError);
  EXPECT_TRUE(dialogs->fontRequests().empty());
  dialog.FontName(QString(32, QChar('a')));
  dialogs->answerFont({});
  EXPECT_EQ(raisedBy([&] { dialog.ShowFont(); }), std::nullopt);
}

// Every chooser, cancelled with and without CancelError: no property changes.
struct ChooserCancel {
  const char* name;
  std::int32_t action;
  std::function<void(testing_support::ScriptedDialogs&)> cancel;
};

void PrintTo(const ChooserCancel& chooser, std::ostream* out) { *out << chooser.name; }

class ChooserCancelTest : public CommonDialogTest, public ::testing::WithParamInterface<ChooserCancel> {};

TEST_P(ChooserCancelTest, ChangesNothingAndRaisesOnlyWhenAsked) {
  forms::PrinterSettings printer;
  printer.deviceName = QStringLiteral("Office");
  forms::setCurrentPrinter(printer);
  dialog.RGBResult(0x0000FF);
  dialog.FontName(QStringLiteral("Serif"));
  dialog.FontSize(10);
  dialog.hOwner(12);
  for (const bool cancelError : {false, true}) {
    dialog.CancelError(cancelError);
    GetParam().cancel(*dialogs);
    EXPECT_EQ(raisedBy([&] { dialog.Action(GetParam().action); }),
              cancelError ? std::optional<std::int32_t>(forms::kCancelError) : std::nullopt);
  }
  EXPECT_EQ(dialog.RGBResult(), 0x0000FF);
  EXPECT_EQ(dialog.FontName(), QStringLiteral("Serif"));
  EXPECT_EQ(dialog.FontSize(), 10);
  EXPECT_EQ(dialog.hOwner(), 12);
  EXPECT_EQ(forms::currentPrinterSettings(), printer);
}

INSTANTIATE_TEST_SUITE_P(
    CommonDialog, ChooserCancelTest,
    ::testing::Values(ChooserCancel{"colour", 3, [](auto& d) { d.answerColor({}); }},
                      ChooserCancel{"font", 4, [](auto& d) { d.answerFont({}); }},
                      ChooserCancel{"printer", 5, [](auto& d) { d.answerPrinter({}); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CommonDialogTest, TheChosenPrinterBecomesTheCurrentOneAndTheOwnerStays) {
  forms::PrinterSettings office;
  office.deviceName = QStringLiteral("Office");
  office.driverName = QStringLiteral("Laser 5");
  office.orientation = forms::vbPRORLandscape;
  forms::setCurrentPrinter(office);
  dialog.hOwner(21);
  dialog.flags(0x7FFFFFFF);
  forms::PrinterDialogResult chosen;
  chosen.cancelled = false;
  chosen.printer = {QStringLiteral("Upstairs"), QStringLiteral("Inkjet"), QString(), forms::vbPRORPortrait,
                    forms::vbPRDPVertical, 3, QString()};
  dialogs->answerPrinter(chosen);
  dialog.ShowPrinter();

  ASSERT_EQ(dialogs->printerRequests().size(), 1U);
  EXPECT_EQ(dialogs->printerRequests()[0].owner, WId{21});
  EXPECT_EQ(dialogs->printerRequests()[0].flags, 0x1C0FFF);
  EXPECT_EQ(dialogs->printerRequests()[0].printer, office);
  EXPECT_EQ(forms::currentPrinterSettings(), chosen.printer);
  EXPECT_EQ(dialog.hOwner(), 21);
}

TEST_F(CommonDialogTest, WithoutAnyPrinterOneErrorBoxShowsAndTheDialogStillOpens) {
  forms::setCurrentPrinter(std::nullopt);
  dialogs->answerMessage().answerPrinter({});
  dialog.ShowPrinter();
  ASSERT_EQ(dialogs->messages().size(), 1U);
  EXPECT_EQ(dialogs->messages()[0].title, QStringLiteral("Printer Error"));
  EXPECT_EQ(dialogs->messages()[0].style, forms::vbExclamation);
  ASSERT_EQ(dialogs->printerRequests().size(), 1U);
  EXPECT_EQ(dialogs->printerRequests()[0].printer, forms::PrinterSettings{});
}

TEST_F(CommonDialogTest, HelpOpensTheHelpFileWithTheDesktopsProgram) {
  QTemporaryDir folder;
  const QString help = folder.filePath(QStringLiteral("guida.html"));
  QFile file(help);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  dialog.HelpFile(help);
  dialog.HelpCommand(1);
  dialog.HelpKey(7);
  dialog.ShowHelp();
  dialog.HelpCommand(2);  // closing help: nothing is open to close
  dialog.ShowHelp();
  EXPECT_EQ(actions.calls(), (std::vector<ActionCall>{{QStringLiteral("openUrl"), {QUrl::fromLocalFile(help).toString()}}}));

  // A help file that does not open is reported.
  actions.refuse();
  dialog.HelpCommand(3);
  dialogs->answerMessage();
  dialog.ShowHelp();
  ASSERT_EQ(dialogs->messages().size(), 1U);
  EXPECT_TRUE(dialogs->messages()[0].text.contains(help));
}

}  // namespace
}  // namespace dialogs_test
