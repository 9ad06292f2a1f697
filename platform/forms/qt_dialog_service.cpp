#include "platform/forms/qt_dialog_service.h"

#include "platform/forms/typed_name_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpacerItem>

namespace forms {
namespace {

struct ButtonAnswer {
  QMessageBox::StandardButton button;
  int answer;
};

QList<ButtonAnswer> buttonsOf(int style) {
  switch (style & kButtonSetMask) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
  }
}

QMessageBox::Icon iconOf(int style) {
  switch (style & kIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int defaultButtonIndex(int style) {
  switch (style & kDefaultButtonMask) {
    case vbDefaultButton2: return 1;
    case vbDefaultButton3: return 2;
    default: return 0;
  }
}

// Closing the box without a button answers Cancel where there is one, else the only button.
int escapeAnswer(const QList<ButtonAnswer>& buttons) {
  for (const auto& b : buttons) {
    if (b.answer == vbCancel) return vbCancel;
  }
  return buttons.size() == 1 ? buttons.front().answer : vbCancel;
}

// Room in a title bar beside its text: the window icon and the minimise, maximise and close buttons.
constexpr int kTitleBarDecorationWidth = 160;

// Title bars commonly use a bold face of the application font.
int titleWidth(const QMessageBox& box, const QString& title) {
  QFont font = box.font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorationWidth;
}

// "*.mid" also matches "*.MID".
QString withUpperCasePatterns(const QString& patterns) {
  QStringList all;
  for (const QString& pattern : patterns.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts)) {
    all << pattern;
    if (pattern.toUpper() != pattern) all << pattern.toUpper();
  }
  return all.join(' ');
}

}  // namespace

QStringList qtNameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << QStringLiteral("%1 (%2)").arg(parts[i], withUpperCasePatterns(parts[i + 1]));
  }
  return filters;
}

int chosenTypeIndex(const QString& filter, const QString& selected) {
  // The dialog names the chosen type as it shows it: without its patterns, which it hides.
  const QStringList filters = qtNameFilters(filter);
  const QStringList parts = filter.split('|');
  for (qsizetype i = 0; i < filters.size(); ++i) {
    if (selected == filters[i] || selected.trimmed() == parts[2 * i].trimmed()) return static_cast<int>(i) + 1;
  }
  return 0;
}

void setUpMessageBox(QMessageBox& box, const QString& text, int style, const QString& title) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setIcon(iconOf(style));
  box.setWindowTitle(title);
  box.setText(shown);
  const auto buttons = buttonsOf(style);
  for (const auto& b : buttons) box.addButton(b.button);
  const int defaultIndex = defaultButtonIndex(style);
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].button);
  // The box sizes itself to its layout: a spacer across it sets the least width.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(titleWidth(box, title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                  0, 1, grid->columnCount());
  }
}

void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  const bool saving = request.kind == FileDialogRequest::Kind::Save;
  dialog.setWindowTitle(request.title);
  if (!request.initialFolder.isEmpty()) dialog.setDirectory(request.initialFolder);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!saving) {
    const bool several = (request.flags & OFN_ALLOWMULTISELECT) != 0;
    const bool existing = several || (request.flags & OFN_FILEMUSTEXIST) != 0;
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (saving && (request.flags & OFN_OVERWRITEPROMPT) == 0) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The patterns the dialog matches would otherwise show a second time after the description.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = qtNameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  if (!request.defaultExtension.isEmpty()) {
    // Qt gives a bare name its one default suffix whatever type is chosen. The default extension
    // belongs to the type the dialog opens with; another type the user chooses gives a bare name
    // its own extension, as withChosenTypeExtension does, or the default one where it shows none.
    const int openingType = chosenTypeIndex(request.filter, dialog.selectedNameFilter());
    const auto suffixOfType = [&dialog, request, openingType](const QString& type) {
      const int chosen = chosenTypeIndex(request.filter, type);
      const QString extension = chosen == openingType ? QString() : chosenTypeExtension(request.filter, chosen);
      dialog.setDefaultSuffix(extension.isEmpty() ? request.defaultExtension : extension);
    };
    suffixOfType(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, suffixOfType);
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

int QtDialogService::messageBox(const QString& text, int style, const QString& title) {
  QMessageBox box(QApplication::activeWindow());
  setUpMessageBox(box, text, style, title);
  const int clicked = box.exec();
  for (const auto& b : buttonsOf(style)) {
    if (clicked == b.button) return b.answer;
  }
  return escapeAnswer(buttonsOf(style));
}

FileDialogResult QtDialogService::fileDialog(const FileDialogRequest& request) {
  TypedNameFileDialog dialog(ownerWindow(request.owner));
  setUpFileDialog(dialog, request);
  if (request.defaultExtensionRequired) dialog.requireExtension(request.defaultExtension);

  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;
  const QStringList chosen =
      dialog.typedChoice().isEmpty() ? dialog.selectedFiles() : QStringList{dialog.typedChoice()};
  if (chosen.isEmpty()) return result;
  result.cancelled = false;
  result.fileName = QDir::cleanPath(chosen.front());
  for (qsizetype i = 1; i < chosen.size(); ++i) result.otherFileNames << QDir::cleanPath(chosen[i]);
  result.filterIndex = chosenTypeIndex(request.filter, dialog.selectedNameFilter());
  return result;
}

}  // namespace forms
