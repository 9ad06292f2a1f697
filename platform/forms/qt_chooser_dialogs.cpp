// The colour, font, printer and folder choosers, the Run box, a choice box and the About box as
// Qt shows them.

#include "platform/forms/qt_dialog_service.h"

#include "platform/forms/printer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace forms {

QColor qtColor(std::int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

std::int32_t rgbValue(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

QWidget* ownerWindow(WId owner) {
  if (owner != 0) {
    if (QWidget* window = QWidget::find(owner)) return window->window();
  }
  return QApplication::activeWindow();
}

ColorDialogResult QtDialogService::colorDialog(const ColorDialogRequest& request) {
  for (int i = 0; i < static_cast<int>(request.customColors.size()); ++i) {
    QColorDialog::setCustomColor(i, qtColor(request.customColors[static_cast<std::size_t>(i)]));
  }
  // Without CC_RGBINIT the dialog opens on black, as the caller's colour is not asked for.
  const QColor initial = (request.flags & CC_RGBINIT) != 0 ? qtColor(request.color) : QColor(Qt::black);
  QColorDialog dialog(initial, ownerWindow(request.owner));
  const bool accepted = dialog.exec() == QDialog::Accepted;

  ColorDialogResult result;
  for (int i = 0; i < static_cast<int>(result.customColors.size()); ++i) {
    result.customColors[static_cast<std::size_t>(i)] = rgbValue(QColorDialog::customColor(i));
  }
  if (!accepted) return result;
  result.cancelled = false;
  result.color = rgbValue(dialog.selectedColor());
  return result;
}

FontDialogResult QtDialogService::fontDialog(const FontDialogRequest& request) {
  QFont initial(request.font.faceName);
  if (request.font.tenthsOfPoint > 0) initial.setPointSizeF(request.font.tenthsOfPoint / 10.0);
  initial.setBold(request.font.bold);
  initial.setItalic(request.font.italic);
  initial.setUnderline(request.font.underline);
  initial.setStrikeOut(request.font.strikeOut);
  QFontDialog dialog(initial, ownerWindow(request.owner));
  FontDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;

  const QFont chosen = dialog.selectedFont();
  result.cancelled = false;
  // The face the system really gives for the choice, as the programs will draw with it.
  result.font.faceName = QFontInfo(chosen).family();
  result.font.tenthsOfPoint = qRound(chosen.pointSizeF() * 10);
  result.font.bold = chosen.bold();
  result.font.italic = chosen.italic();
  result.font.underline = chosen.underline();
  result.font.strikeOut = chosen.strikeOut();
  result.font.color = request.font.color;  // Qt's font dialog has no colour choice
  return result;
}

PrinterDialogResult QtDialogService::printerDialog(const PrinterDialogRequest& request) {
  QPrinter printer;
  applyPrinterSettings(printer, request.printer);
  QPrintDialog dialog(&printer, ownerWindow(request.owner));
  PrinterDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;

  result.cancelled = false;
  result.printer = printerSettings(printer);
  result.printer.port = request.printer.port;
  return result;
}

FolderDialogResult QtDialogService::folderDialog(const FolderDialogRequest& request) {
  QFileDialog dialog(ownerWindow(request.owner), request.prompt, request.root.isEmpty() ? QDir::rootPath() : request.root);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  FolderDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.cancelled = false;
  result.folder = QDir::cleanPath(dialog.selectedFiles().front());
  return result;
}

RunDialogResult QtDialogService::runDialog(const RunDialogRequest& request) {
  QInputDialog dialog(ownerWindow(request.owner));
  dialog.setWindowTitle(request.title);
  if (!request.icon.isNull()) dialog.setWindowIcon(request.icon);
  dialog.setLabelText((request.flags & RFF_NOLABEL) != 0 ? QString() : request.prompt);
  dialog.setInputMode(QInputDialog::TextInput);
  RunDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;
  result.cancelled = false;
  result.command = dialog.textValue();
  return result;
}

ChoiceResult QtDialogService::choiceBox(const ChoiceRequest& request) {
  bool accepted = false;
  const QString chosen = QInputDialog::getItem(ownerWindow(request.owner), request.title, request.prompt,
                                               request.choices, 0, false, &accepted);
  return accepted ? static_cast<int>(request.choices.indexOf(chosen)) : -1;
}

void QtDialogService::aboutBox(const AboutRequest& request) {
  QMessageBox box(QMessageBox::NoIcon, request.appName, request.appName, QMessageBox::Ok, ownerWindow(request.owner));
  box.setInformativeText(request.text);
  if (!request.icon.isNull()) box.setIconPixmap(request.icon);
  box.exec();
}

}  // namespace forms
