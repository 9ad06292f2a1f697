// The session, Run, format, icon, folder, properties, About and find-files members of
// CommonDialog, and the settings programs that stand for the control-panel applets.

#include "dialogs/common_dialog.h"
#include "dialogs/common_dialog_error.h"
#include "dialogs/common_dialog_icons.h"
#include "platform/forms/dialog_service.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <array>

namespace dialogs {
namespace {

// The longest FileName the icon picker takes.
constexpr qsizetype kMaxIconFileName = 260;
constexpr std::int32_t kRestartKindBits = 0x7;
constexpr std::int32_t kRunFlagBits = 0xF0;
constexpr std::int32_t kPropertiesBits = 0xF00;
// The folder browser's bits: computers &H1000, printers &H2000, files &H4000, with bit 0.
constexpr std::int32_t kFolderBits = 0x7001;
constexpr std::int32_t kFolderOnly = 0x1;

struct SessionEndText {
  SessionEnd end;
  const char* verb;  // "Do you want to <verb> now?"
};
constexpr std::array<SessionEndText, 3> kSessionEnds{{
    {SessionEnd::PowerOff, "shut down the computer"},
    {SessionEnd::Reboot, "restart the computer"},
    {SessionEnd::LogOff, "log off"},
}};

QString verbOf(SessionEnd end) {
  for (const auto& text : kSessionEnds) {
    if (text.end == end) return QString::fromLatin1(text.verb);
  }
  return {};
}

// The restart dialog's exit kind: bit 0 shut down, bit 1 restart, neither log off; bit 2
// (force) has no counterpart, the login manager decides.
SessionEnd sessionEndOf(std::int32_t kind) {
  if ((kind & 0x2) != 0) return SessionEnd::Reboot;
  if ((kind & 0x1) != 0) return SessionEnd::PowerOff;
  return SessionEnd::LogOff;
}

// The desktops' settings programs for each applet, first found first used.
const QStringList& settingsProgramsFor(std::int32_t applet) {
  static const std::array<QStringList, 10> programs{{
      {},
      {QStringLiteral("system-config-printer"), QStringLiteral("gnome-control-center printers"),
       QStringLiteral("systemsettings kcm_printer_manager")},
      {},
      {QStringLiteral("gnome-control-center mouse"), QStringLiteral("systemsettings kcm_mouse"),
       QStringLiteral("xfce4-mouse-settings"), QStringLiteral("mate-mouse-properties")},
      {QStringLiteral("gnome-control-center region"), QStringLiteral("systemsettings kcm_regionandlang"),
       QStringLiteral("mate-language-selector")},
      {QStringLiteral("gnome-control-center sound"), QStringLiteral("systemsettings kcm_pulseaudio"),
       QStringLiteral("pavucontrol")},
      {QStringLiteral("gnome-control-center datetime"), QStringLiteral("systemsettings kcm_clock"),
       QStringLiteral("time-admin")},
      {QStringLiteral("gnome-control-center network"), QStringLiteral("systemsettings kcm_networkmanagement"),
       QStringLiteral("nm-connection-editor")},
      {QStringLiteral("gnome-control-center display"), QStringLiteral("systemsettings kcm_kscreen"),
       QStringLiteral("xfce4-display-settings"), QStringLiteral("arandr")},
      {QStringLiteral("gnome-control-center network"), QStringLiteral("systemsettings kcm_proxy"),
       QStringLiteral("proxy-settings")},
  }};
  static const QStringList none;
  return applet >= 0 && applet < static_cast<std::int32_t>(programs.size()) ? programs[static_cast<std::size_t>(applet)]
                                                                             : none;
}

const QStringList kFileSearchPrograms{QStringLiteral("catfish"), QStringLiteral("gnome-search-tool"),
                                      QStringLiteral("kfind"), QStringLiteral("mate-search-tool")};

constexpr std::int32_t kPrinterProperties = 1;
constexpr std::int32_t kFileProperties = 2;
constexpr std::int32_t kLastApplet = 9;

}  // namespace

QVariant CommonDialog::ShowShutDown() {
  forms::ChoiceRequest request;
  request.owner = owner();
  request.title = QStringLiteral("Shut Down");
  request.prompt = QStringLiteral("What do you want the computer to do?");
  request.choices = {QStringLiteral("Shut down"), QStringLiteral("Restart"), QStringLiteral("Log off")};
  const int chosen = forms::dialogs().choiceBox(request);
  if (chosen < 0 || chosen >= static_cast<int>(kSessionEnds.size())) return {};
  endSession(kSessionEnds[static_cast<std::size_t>(chosen)].end);
  return {};
}

QVariant CommonDialog::ShowRestart() {
  const SessionEnd end = sessionEndOf(flags_ & kRestartKindBits);
  QString question = dialogPrompt_;
  if (!question.isEmpty()) question += QStringLiteral("\n\n");
  question += QStringLiteral("Do you want to %1 now?").arg(verbOf(end));
  if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, QStringLiteral("System Settings Change")) != forms::vbYes) {
    return {};
  }
  endSession(end);
  return {};
}

QVariant CommonDialog::ShowRun() {
  forms::RunDialogRequest request;
  request.owner = owner();
  request.icon = iconOf(hIcon_);
  request.title = dialogTitle_.isEmpty() ? QStringLiteral("Run") : dialogTitle_;
  request.prompt = dialogPrompt_.isEmpty()
                       ? QStringLiteral("Type the name of a program, folder, document or Internet address to open.")
                       : dialogPrompt_;
  request.flags = (flags_ & kRunFlagBits) / 16;
  const forms::RunDialogResult result = forms::dialogs().runDialog(request);
  if (result.cancelled) return {};

  // Never through a shell: the text is split into a program and its arguments as a shell would
  // quote them, and only that program runs.
  const QStringList words = QProcess::splitCommand(result.command);
  if (words.isEmpty()) return {};
  const QString program = actions_.findProgram(words.front());
  bool started = false;
  if (!program.isEmpty()) {
    started = actions_.startDetached(program, words.mid(1));
  } else {
    const QUrl url = QUrl::fromUserInput(result.command.trimmed(), QDir::homePath(), QUrl::AssumeLocalFile);
    const bool missingFile = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    started = !missingFile && actions_.openUrl(url);
  }
  if (!started) {
    forms::MsgBox(QStringLiteral("Cannot find \"%1\". Make sure you typed the name correctly, and then try again.")
                      .arg(result.command.trimmed()),
                  forms::vbExclamation, request.title);
  }
  return {};
}

std::int32_t CommonDialog::ShowFormat(std::int32_t, std::int32_t, std::int32_t) {
  forms::MsgBox(QStringLiteral("Formatting drives is not available"), forms::vbExclamation);
  return kFormatNotPossible;
}

QVariant CommonDialog::ShowIcon() {
  if (fileName_.endsWith('/') || fileName_.endsWith('\\')) return {};
  if (fileName_.size() > kMaxIconFileName) throw CommonDialogError::tooLong(QStringLiteral("FileName"));
  forms::FileDialogRequest request;
  request.owner = owner();
  request.title = QStringLiteral("Change Icon");
  request.filter = QStringLiteral("Icon files|*.ico;*.png;*.xpm;*.bmp|All files|*.*");
  request.fileName = fileName_;
  request.initialFolder = fileName_.isEmpty() ? QString() : QFileInfo(fileName_).absolutePath();
  request.flags = forms::OFN_FILEMUSTEXIST;
  const forms::FileDialogResult result = forms::dialogs().fileDialog(request);
  if (result.cancelled) return {};
  const ExtractedIcons icons = extractIcons(result.fileName, 0);
  if (icons.large.isNull()) return {};
  hIcon_ = addIcon(IconSize() == 16 ? icons.small : icons.large);
  return {};
}

QString CommonDialog::ShowFolder() {
  forms::FolderDialogRequest request;
  request.owner = owner();
  request.root = initDir_;
  request.prompt = dialogPrompt_;
  const std::int32_t browse = flags_ & kFolderBits;
  request.flags = browse >= 0x1000 ? browse : kFolderOnly;
  const forms::FolderDialogResult result = forms::dialogs().folderDialog(request);
  if (!result.cancelled) initDir_ = result.folder;
  return {};
}

QVariant CommonDialog::ShowObjectProp(const QString& sObjectName, const QString&) {
  // The page name has no counterpart: the desktops' properties windows open on their first page.
  const std::int32_t kind = (flags_ & kPropertiesBits) / 256;
  if (kind == kPrinterProperties || (kind > kFileProperties && kind <= kLastApplet)) {
    startFirstFound(settingsProgramsFor(kind));
  } else {
    actions_.showItemProperties(kind == kFileProperties ? sObjectName : QString());
  }
  return {};
}

QVariant CommonDialog::ShowAbout() {
  if (appName_.isEmpty()) appName_ = QString(QChar(0));
  forms::AboutRequest request;
  request.owner = owner();
  request.appName = QString(appName_).remove(QChar(0));
  request.text = dialogPrompt_;
  request.icon = iconOf(hIcon_);
  forms::dialogs().aboutBox(request);
  return {};
}

void CommonDialog::ShowFindFiles() { startFirstFound(kFileSearchPrograms); }

void CommonDialog::endSession(SessionEnd end) {
  if (!actions_.endSession(end)) forms::MsgBox(QStringLiteral("Could not %1.").arg(verbOf(end)), forms::vbExclamation);
}

void CommonDialog::startFirstFound(const QStringList& commandLines) {
  for (const QString& line : commandLines) {
    const QStringList words = QProcess::splitCommand(line);
    const QString program = actions_.findProgram(words.front());
    if (program.isEmpty()) continue;
    actions_.startDetached(program, words.mid(1));
    return;
  }
}

}  // namespace dialogs
