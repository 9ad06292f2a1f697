// The colour, font and printer dialogs and help of CommonDialog.

#include "dialogs/common_dialog.h"
#include "dialogs/common_dialog_error.h"
#include "platform/forms/printer.h"
#include "platform/forms/dialog_service.h"

#include <QFileInfo>

namespace dialogs {
namespace {

// The colour dialog's own bits of flags.
constexpr std::int32_t kColorFlags = 0xF;
// The printer dialog's bits of flags: its hook and template bits and everything above bit 20
// mean nothing here.
constexpr std::int32_t kPrinterFlags = 0x1C0FFF;
// The longest FontName the font dialog takes, and the longest face name it gives back.
constexpr qsizetype kMaxFaceName = 32;
constexpr qsizetype kMaxReturnedFaceName = 79;
// The help command that closes help.
constexpr std::int32_t kHelpQuit = 2;

const QString kPrinterErrorTitle = QStringLiteral("Printer Error");
const QString kNoPrinterDescription =
    QStringLiteral("Problem getting printer information from the system. Make sure the printer is set up correctly.");

}  // namespace

void CommonDialog::ShowColor() {
  forms::ColorDialogRequest request;
  request.owner = owner();
  request.color = rgbResult_;
  request.flags = flags_ & kColorFlags;
  request.customColors = customColors_;
  const forms::ColorDialogResult result = forms::dialogs().colorDialog(request);
  customColors_ = result.customColors;
  if (result.cancelled) {
    if (cancelError_) throw CommonDialogError::cancelled();
    return;
  }
  rgbResult_ = result.color;
}

void CommonDialog::ShowFont() {
  if (fontName_.size() > kMaxFaceName) throw CommonDialogError::tooLong(QStringLiteral("FontName"));
  // The dialog offers screen fonts with their effects whatever flags holds.
  forms::FontDialogRequest request;
  request.owner = owner();
  request.font = {fontName_, fontSize_ * 10, bold_, italic_, underline_, strikeThru_, rgbResult_};
  const forms::FontDialogResult result = forms::dialogs().fontDialog(request);
  if (result.cancelled) {
    if (cancelError_) throw CommonDialogError::cancelled();
    return;
  }
  italic_ = result.font.italic;
  underline_ = result.font.underline;
  strikeThru_ = result.font.strikeOut;
  fontSize_ = result.font.tenthsOfPoint / 10;
  rgbResult_ = result.font.color;
  bold_ = result.font.bold;
  if (!result.font.faceName.isEmpty()) fontName_ = result.font.faceName.left(kMaxReturnedFaceName);
}

void CommonDialog::ShowPrinter() {
  const std::optional<forms::PrinterSettings> current = forms::currentPrinterSettings();
  // One message for a system without printers; the dialog still opens, so the user can see it.
  if (!current) forms::MsgBox(kNoPrinterDescription, forms::vbExclamation, kPrinterErrorTitle);

  forms::PrinterDialogRequest request;
  request.owner = owner();
  request.flags = flags_ & kPrinterFlags;
  request.printer = current.value_or(forms::PrinterSettings{});
  const forms::PrinterDialogResult result = forms::dialogs().printerDialog(request);
  if (result.cancelled) {
    if (cancelError_) throw CommonDialogError::cancelled();
    return;
  }
  // hOwner stays the owner window: the chosen printer is handed on as the current printer.
  forms::setCurrentPrinter(result.printer);
}

void CommonDialog::ShowHelp() {
  if (helpCommand_ == kHelpQuit || helpFile_.isEmpty()) return;
  if (!QFileInfo::exists(helpFile_) || !actions_.openUrl(QUrl::fromLocalFile(helpFile_))) {
    forms::MsgBox(QStringLiteral("Cannot open the help file \"%1\".").arg(helpFile_), forms::vbExclamation);
  }
}

}  // namespace dialogs
