#pragma once
// Message boxes, file dialogs and printer dialogs of both programs go through one replaceable service: the real
// one shows Qt dialogs, tests install a scripted one. Arguments and answers keep the forms
// runtime's codes, which the windows' handlers test.

#include "platform/forms/chooser_dialogs.h"

#include <QString>
#include <memory>

namespace forms {

// Message box styles: one button set, plus one icon, plus one default button.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
constexpr int kButtonSetMask = 0x0F;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultButtonMask = 0xF00;

// The button a message box was closed with.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Open/save dialog flags the windows pass.
enum FileDialogFlag : int {
  OFN_READONLY = 0x1,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_ALLOWMULTISELECT = 0x200,
  OFN_PATHMUSTEXIST = 0x800,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_EXPLORER = 0x80000,
};

// The error a cancelled file dialog reports.
constexpr int kCancelError = 32755;

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  QString title;
  QString filter;  // "Description|pattern;pattern|Description|pattern"
  int filterIndex = 1;  // 1-based
  QString initialFolder;
  QString fileName;  // proposed name
  QString defaultExtension;
  // Every name chosen ends with defaultExtension: one that ends otherwise, even with another
  // extension, takes it too ("song.kar" names "song.kar.mid"), and the dialog asks about that file.
  bool defaultExtensionRequired = false;
  int flags = 0;
  WId owner = 0;
};

struct FileDialogResult {
  bool cancelled = true;
  QString fileName;  // full path
  QStringList otherFileNames;  // the rest of a multiple selection
  int filterIndex = 1;
  int error() const { return cancelled ? kCancelError : 0; }
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual int messageBox(const QString& text, int style, const QString& title) = 0;
  virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
  virtual ColorDialogResult colorDialog(const ColorDialogRequest& request) = 0;
  virtual FontDialogResult fontDialog(const FontDialogRequest& request) = 0;
  virtual PrinterDialogResult printerDialog(const PrinterDialogRequest& request) = 0;
  virtual FolderDialogResult folderDialog(const FolderDialogRequest& request) = 0;
  virtual RunDialogResult runDialog(const RunDialogRequest& request) = 0;
  virtual ChoiceResult choiceBox(const ChoiceRequest& request) = 0;
  virtual void aboutBox(const AboutRequest& request) = 0;
};

// The extension, without its dot, that names of the filterIndex-th type of filter take: that of
// the type's first pattern when it is "*.ext"; empty for a type of names of any extension.
QString chosenTypeExtension(const QString& filter, int filterIndex);

// The name chosen in a file dialog, with the extension its file type shows added when the name
// has none (chosenTypeExtension of the chosen type).
QString withChosenTypeExtension(const QString& filter, const FileDialogResult& result);

// The file an open dialog's answer names: the name with its chosen type's extension, as
// withChosenTypeExtension gives it, found whatever the case of its letters, as the filters'
// patterns come from a system that ignores it ("*.LRC" finds "out_pl.lrc").
QString chosenFileToOpen(const QString& filter, const FileDialogResult& result);

// The name with extension (given with or without its dot) added, unless it ends with it already
// whatever the case of its letters: "song" and "song.kar" become "song.mid" and "song.kar.mid".
QString endingWithExtension(const QString& name, const QString& extension);

// The file a save dialog's answer names: where the request requires its default extension, the
// name ending with it (endingWithExtension); otherwise the name as chosen. The Qt service already
// answers with that file, as its question before replacing one is about it.
QString chosenFileToSave(const FileDialogRequest& request, const FileDialogResult& result);

// The service in use; the Qt one until another is installed.
DialogService& dialogs();

// Installs a service and returns the one it replaces (null for the built-in Qt one).
std::unique_ptr<DialogService> installDialogService(std::unique_ptr<DialogService> service);

// The caption of message boxes that name none: each program sets its own title at start.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// MsgBox of the forms runtime: an empty title means the application title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

}  // namespace forms
