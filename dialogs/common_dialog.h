#pragma once
// CommonDialog: the open, save, colour, font and printer dialogs, help, and the desktop's
// session, Run, folder, icon, properties, About and find-files dialogs behind one set of
// properties, in the manner of a dialog control. The caller fills properties, calls a Show
// member (or writes a dialog number into Action) and reads the results back from properties.
//
// Dialogs go through the forms dialog service (tests answer them); everything that acts on the
// desktop goes through SystemActions (tests record it, CI only pretends).
//
// Errors are CommonDialogErrors: 32755 when the open, save, colour, font or printer dialog ends
// without a result and CancelError is True; 5 when FileName or FontName is too long for the
// dialog it feeds (checked before any dialog shows). A failure changes no property.

#include "dialogs/system_actions.h"
#include "platform/forms/dialog_service.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace dialogs {

// ShowFormat's answer: this drive cannot be formatted.
inline constexpr std::int32_t kFormatNotPossible = -3;

class CommonDialog {
 public:
  explicit CommonDialog(SystemActions& actions = systemActions());

  // Writing a dialog number shows that dialog: 1 open, 2 save, 3 colour, 4 font, 5 printer,
  // 6 help, 7 About, 8 folder, 9 format (drive 0), 10 icon, 11 properties (empty name and page),
  // 12 restart, 13 Run, 14 shut down; any other number does nothing. Errors reach the caller.
  void Action(std::int32_t dialog);

  bool CancelError() const { return cancelError_; }
  void CancelError(bool value) { cancelError_ = value; }
  // The window every dialog belongs to (its window id); 0 for the active window.
  std::int32_t hOwner() const { return hOwner_; }
  void hOwner(std::int32_t value) { hOwner_ = value; }
  // One bit set shared by all dialogs; each takes its own bits.
  std::int32_t flags() const { return flags_; }
  void flags(std::int32_t value) { flags_ = value; }
  const QString& DialogTitle() const { return dialogTitle_; }
  void DialogTitle(const QString& value) { dialogTitle_ = value; }
  const QString& DialogPrompt() const { return dialogPrompt_; }
  void DialogPrompt(const QString& value) { dialogPrompt_ = value; }
  const QString& AppName() const { return appName_; }
  void AppName(const QString& value) { appName_ = value; }
  // A handle of common_dialog_icons.h.
  std::int32_t hIcon() const { return hIcon_; }
  void hIcon(std::int32_t value) { hIcon_ = value; }

  bool Bold() const { return bold_; }
  void Bold(bool value) { bold_ = value; }
  const QString& FontName() const { return fontName_; }
  void FontName(const QString& value) { fontName_ = value; }
  // In points.
  std::int32_t FontSize() const { return fontSize_; }
  void FontSize(std::int32_t value) { fontSize_ = value; }
  bool Italic() const { return italic_; }
  void Italic(bool value) { italic_ = value; }
  bool StrikeThru() const { return strikeThru_; }
  void StrikeThru(bool value) { strikeThru_ = value; }
  bool Underline() const { return underline_; }
  void Underline(bool value) { underline_ = value; }

  const QString& DefaultExt() const { return defaultExt_; }
  void DefaultExt(const QString& value) { defaultExt_ = value; }
  const QString& FileName() const { return fileName_; }
  void FileName(const QString& value) { fileName_ = value; }
  const QString& FileTitle() const { return fileTitle_; }
  void FileTitle(const QString& value) { fileTitle_ = value; }
  // "Description|pattern|Description|pattern".
  const QString& Filter() const { return filter_; }
  void Filter(const QString& value) { filter_ = value; }
  std::int32_t FilterIndex() const { return filterIndex_; }
  void FilterIndex(std::int32_t value) { filterIndex_ = value; }
  // Empty: the open and save dialogs start in the program folder.
  const QString& InitDir() const { return initDir_; }
  void InitDir(const QString& value) { initDir_ = value; }
  // 16 or 32; anything else reads as 32.
  std::int32_t IconSize();
  void IconSize(std::int32_t value);

  std::int32_t HelpCommand() const { return helpCommand_; }
  void HelpCommand(std::int32_t value) { helpCommand_ = value; }
  const QString& HelpFile() const { return helpFile_; }
  void HelpFile(const QString& value) { helpFile_ = value; }
  std::int32_t HelpKey() const { return helpKey_; }
  void HelpKey(std::int32_t value) { helpKey_ = value; }
  // &H00BBGGRR.
  std::int32_t RGBResult() const { return rgbResult_; }
  void RGBResult(std::int32_t value) { rgbResult_ = value; }

  // Session ends: asks which (shut down, restart, log off) and asks the login manager for it.
  QVariant ShowShutDown();
  // Shows DialogPrompt and asks whether to end now as flags bits 0-2 say (0 log off,
  // 1 shut down, 2 restart, with 4 "force" ignored: the login manager decides).
  QVariant ShowRestart();
  // Asks for a command (title DialogTitle, prompt DialogPrompt, Run flags from bits 4-7) and
  // starts it: an installed program with its arguments, else the file or address it names.
  QVariant ShowRun();
  // Never formats anything: says so and answers kFormatNotPossible.
  std::int32_t ShowFormat(std::int32_t iDrive = 0, std::int32_t iCapacity = 0, std::int32_t iFormatType = 0);
  // Lets the user pick an icon file (starting from FileName) and keeps its icon in hIcon at
  // IconSize; FileName keeps its value.
  QVariant ShowIcon();
  // Lets the user pick a folder under InitDir (prompt DialogPrompt); the folder lands in
  // InitDir. Always returns an empty text.
  QString ShowFolder();
  // flags bits 8-11: 1 printer settings, 2 the file manager's properties of sObjectName,
  // 3-9 the settings of mouse, region, sound, date and time, network, display, internet.
  QVariant ShowObjectProp(const QString& sObjectName, const QString& sTab);
  // AppName and DialogPrompt with the icon hIcon.
  QVariant ShowAbout();

  void ShowOpen();
  void ShowSave();
  // Opens HelpFile with the desktop's program for it (HelpCommand 2 closes help: nothing to do).
  void ShowHelp();
  void ShowColor();
  void ShowFont();
  // Chooses the forms runtime's current printer.
  void ShowPrinter();
  void ShowFindFiles();

 private:
  void showFileDialog(forms::FileDialogRequest::Kind kind);
  WId owner() const { return static_cast<WId>(static_cast<std::uint32_t>(hOwner_)); }
  // Asks for end and tells the user when it is refused.
  void endSession(SessionEnd end);
  // Starts the first installed program of commandLines; none installed starts nothing.
  void startFirstFound(const QStringList& commandLines);

  SystemActions& actions_;
  // Kept between colour dialogs, so the user's own colours stay.
  forms::CustomColors customColors_;

  bool cancelError_ = false;
  std::int32_t hOwner_ = 0;
  std::int32_t flags_ = 0;
  QString dialogTitle_;
  QString dialogPrompt_;
  QString appName_;
  std::int32_t hIcon_ = 0;
  bool bold_ = false;
  QString fontName_;
  std::int32_t fontSize_ = 0;
  bool italic_ = false;
  bool strikeThru_ = false;
  bool underline_ = false;
  QString defaultExt_;
  QString fileName_;
  QString fileTitle_;
  QString filter_;
  std::int32_t filterIndex_ = 0;
  QString initDir_;
  std::int32_t iconSize_ = 0;
  std::int32_t helpCommand_ = 0;
  QString helpFile_;
  std::int32_t helpKey_ = 0;
  std::int32_t rgbResult_ = 0;
};

}  // namespace dialogs
