// CommonDialog's properties, its Action dispatcher, and the open and save dialogs.

#include "platform/forms/printer.h"
#include "platform/forms/program_folder.h"
#include "tests/dialogs/common_dialog_fixture.h"

#include <functional>

namespace dialogs_test {
namespace {

using dialogs::CommonDialog;
using forms::FileDialogRequest;

TEST_F(CommonDialogTest, ANewInstanceHoldsEmptyTextZeroAndFalseAndIconSize32) {
  EXPECT_FALSE(dialog.CancelError());
  EXPECT_EQ(dialog.hOwner(), 0);
  EXPECT_EQ(dialog.flags(), 0);
  EXPECT_EQ(dialog.hIcon(), 0);
  EXPECT_EQ(dialog.FontSize(), 0);
  EXPECT_EQ(dialog.FilterIndex(), 0);
  EXPECT_EQ(dialog.HelpCommand(), 0);
  EXPECT_EQ(dialog.HelpKey(), 0);
  EXPECT_EQ(dialog.RGBResult(), 0);
  EXPECT_FALSE(dialog.Bold() || dialog.Italic() || dialog.StrikeThru() || dialog.Underline());
  for (const QString& text : {dialog.DialogTitle(), dialog.DialogPrompt(), dialog.AppName(), dialog.FontName(),
                              dialog.DefaultExt(), dialog.FileName(), dialog.FileTitle(), dialog.Filter(),
                              dialog.InitDir(), dialog.HelpFile()}) {
    EXPECT_TRUE(text.isEmpty());
  }
  EXPECT_EQ(dialog.IconSize(), 32);
}

TEST_F(CommonDialogTest, EveryPropertyReadsBackWhatWasWritten) {
  const QString text = QStringLiteral("Brani è già");
  dialog.CancelError(true);
  dialog.hOwner(77);
  dialog.flags(0x1C0FFF);
  dialog.hIcon(5);
  dialog.FontSize(14);
  dialog.FilterIndex(2);
  dialog.HelpCommand(3);
  dialog.HelpKey(-9);
  dialog.RGBResult(0x00FF8040);
  dialog.Bold(true);
  dialog.Italic(true);
  dialog.StrikeThru(true);
  dialog.Underline(true);
  const std::vector<std::pair<std::function<void(const QString&)>, std::function<QString()>>> texts{
      {[&](const QString& v) { dialog.DialogTitle(v); }, [&] { return dialog.DialogTitle(); }},
      {[&](const QString& v) { dialog.DialogPrompt(v); }, [&] { return dialog.DialogPrompt(); }},
      {[&](const QString& v) { dialog.AppName(v); }, [&] { return dialog.AppName(); }},
      {[&](const QString& v) { dialog.FontName(v); }, [&] { return dialog.FontName(); }},
      {[&](const QString& v) { dialog.DefaultExt(v); }, [&] { return dialog.DefaultExt(); }},
      {[&](const QString& v) { dialog.FileName(v); }, [&] { return dialog.FileName(); }},
      {[&](const QString& v) { dialog.FileTitle(v); }, [&] { return dialog.FileTitle(); }},
      {[&](const QString& v) { dialog.Filter(v); }, [&] { return dialog.Filter(); }},
      {[&](const QString& v) { dialog.InitDir(v); }, [&] { return dialog.InitDir(); }},
      {[&](const QString& v) { dialog.HelpFile(v); }, [&] { return dialog.HelpFile(); }},
  };
  for (const auto& [write, read] : texts) {
    write(text);
    EXPECT_EQ(read(), text);
  }
  EXPECT_TRUE(dialog.CancelError());
  EXPECT_EQ(dialog.hOwner(), 77);
  EXPECT_EQ(dialog.flags(), 0x1C0FFF);
  EXPECT_EQ(dialog.hIcon(), 5);
  EXPECT_EQ(dialog.FontSize(), 14);
  EXPECT_EQ(dialog.FilterIndex(), 2);
  EXPECT_EQ(dialog.HelpCommand(), 3);
  EXPECT_EQ(dialog.HelpKey(), -9);
  EXPECT_EQ(dialog.RGBResult(), 0x00FF8040);
  EXPECT_TRUE(dialog.Bold() && dialog.Italic() && dialog.StrikeThru() && dialog.Underline());
}

TEST_F(CommonDialogTest, IconSizeKeepsOnly16Or32) {
  const std::vector<std::pair<int, int>> cases{{16, 16}, {32, 32}, {24, 32}, {0, 32}, {-16, 32}};
  for (const auto& [written, read] : cases) {
    dialog.IconSize(written);
    EXPECT_EQ(dialog.IconSize(), read) << written;
  }
}

// Each Action number, the answer its dialog needs and how its showing is told.
struct DispatchCase {
  std::int32_t action;
  const char* name;
  std::function<void(testing_support::ScriptedDialogs&)> answer;
  std::function<bool(const testing_support::ScriptedDialogs&, const RecordingSystemActions&)> shown;
};

void PrintTo(const DispatchCase& dispatch, std::ostream* out) { *out << dispatch.action << " " << dispatch.name; }

class ActionDispatch : public CommonDialogTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ActionDispatch, ShowsItsOneDialog) {
  forms::setCurrentPrinter(forms::PrinterSettings{});
  dialog.FileName(QStringLiteral("icons.ico"));
  dialog.HelpFile(QStringLiteral("/nonexistent/help.txt"));
  GetParam().answer(*dialogs);
  dialog.Action(GetParam().action);
  EXPECT_TRUE(GetParam().shown(*dialogs, actions));
}

using Scripted = testing_support::ScriptedDialogs;
using Recorded = RecordingSystemActions;

bool fileDialogOf(const Scripted& d, FileDialogRequest::Kind kind, const QString& title) {
  return d.fileRequests().size() == 1 && d.fileRequests()[0].kind == kind && d.fileRequests()[0].title == title;
}

bool onlyMessage(const Scripted& d, const QString& text) {
  return d.messages().size() == 1 && d.messages()[0].text.contains(text);
}

INSTANTIATE_TEST_SUITE_P(
    CommonDialog, ActionDispatch,
    ::testing::Values(
        DispatchCase{1, "open", [](Scripted& d) { d.cancelFile(); },
                     [](const Scripted& d, const Recorded&) { return fileDialogOf(d, FileDialogRequest::Kind::Open, {}); }},
        DispatchCase{2, "save", [](Scripted& d) { d.cancelFile(); },
                     [](const Scripted& d, const Recorded&) { return fileDialogOf(d, FileDialogRequest::Kind::Save, {}); }},
        DispatchCase{3, "colour", [](Scripted& d) { d.answerColor({}); },
                     [](const Scripted& d, const Recorded&) { return d.colorRequests().size() == 1; }},
        DispatchCase{4, "font", [](Scripted& d) { d.answerFont({}); },
                     [](const Scripted& d, const Recorded&) { return d.fontRequests().size() == 1; }},
        DispatchCase{5, "printer", [](Scripted& d) { d.answerPrinter({}); },
                     [](const Scripted& d, const Recorded&) { return d.printerRequests().size() == 1; }},
        DispatchCase{6, "help", [](Scripted& d) { d.answerMessage(); },
                     [](const Scripted& d, const Recorded&) { return onlyMessage(d, QStringLiteral("help.txt")); }},
        DispatchCase{7, "about", [](Scripted& d) { d.expectAbout(); },
                     [](const Scripted& d, const Recorded&) { return d.aboutRequests().size() == 1; }},
        DispatchCase{8, "folder", [](Scripted& d) { d.answerFolder({}); },
                     [](const Scripted& d, const Recorded&) { return d.folderRequests().size() == 1; }},
        DispatchCase{9, "format", [](Scripted& d) { d.answerMessage(); },
                     [](const Scripted& d, const Recorded&) {
                       return onlyMessage(d, QStringLiteral("Formatting drives is not available"));
                     }},
        DispatchCase{10, "icon", [](Scripted& d) { d.cancelFile(); },
                     [](const Scripted& d, const Recorded&) {
                       return fileDialogOf(d, FileDialogRequest::Kind::Open, QStringLiteral("Change Icon"));
                     }},
        DispatchCase{11, "properties", [](Scripted&) {},
                     [](const Scripted&, const Recorded& a) {
                       return a.calls() == std::vector<ActionCall>{{QStringLiteral("showItemProperties"), {QString()}}};
                     }},
        DispatchCase{12, "restart", [](Scripted& d) { d.answerMessage(forms::vbNo); },
                     [](const Scripted& d, const Recorded&) {
                       return d.messages().size() == 1 && d.messages()[0].title == QStringLiteral("System Settings Change");
                     }},
        DispatchCase{13, "run", [](Scripted& d) { d.answerRun({}); },
                     [](const Scripted& d, const Recorded&) { return d.runRequests().size() == 1; }},
        DispatchCase{14, "shutdown", [](Scripted& d) { d.answerChoice(-1); },
                     [](const Scripted& d, const Recorded&) { return d.choiceRequests().size() == 1; }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CommonDialogTest, UnknownActionNumbersShowNothing) {
  for (const std::int32_t number : {0, 15, -1, 1000}) dialog.Action(number);
  EXPECT_TRUE(dialogs->fileRequests().empty());
  EXPECT_TRUE(dialogs->messages().empty());
  EXPECT_TRUE(actions.calls().empty());
}

TEST_F(CommonDialogTest, TheOpenDialogGetsTheProperties) {
  dialog.hOwner(42);
  dialog.flags(forms::OFN_FILEMUSTEXIST | forms::OFN_HIDEREADONLY | 0x20 | 0x40 | 0x80);
  dialog.DefaultExt(QStringLiteral("mid"));
  dialog.InitDir(QStringLiteral("/music"));
  dialog.FileName(QStringLiteral("song.mid"));
  dialog.Filter(QStringLiteral("Text|*.txt|All|*.*"));
  dialog.FilterIndex(2);
  dialog.DialogTitle(QStringLiteral("Apri"));
  dialogs->cancelFile();
  dialog.ShowOpen();

  ASSERT_EQ(dialogs->fileRequests().size(), 1U);
  const FileDialogRequest& request = dialogs->fileRequests()[0];
  EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
  EXPECT_EQ(request.owner, WId{42});
  // The hook and template bits are dropped, every other bit passes.
  EXPECT_EQ(request.flags, forms::OFN_FILEMUSTEXIST | forms::OFN_HIDEREADONLY);
  EXPECT_EQ(request.defaultExtension, QStringLiteral("mid"));
  EXPECT_EQ(request.initialFolder, QStringLiteral("/music"));
  EXPECT_EQ(request.fileName, QStringLiteral("song.mid"));
  EXPECT_EQ(request.filter, QStringLiteral("Text|*.txt|All|*.*"));
  EXPECT_EQ(request.filterIndex, 2);
  EXPECT_EQ(request.title, QStringLiteral("Apri"));
}

TEST_F(CommonDialogTest, AnEmptyInitDirOpensInTheProgramFolderAndStaysEmpty) {
  forms::setProgramFolderForTesting(QStringLiteral("/opt/program"));
  dialogs->cancelFile();
  dialog.ShowSave();
  forms::setProgramFolderForTesting(QString());
  ASSERT_EQ(dialogs->fileRequests().size(), 1U);
  EXPECT_EQ(dialogs->fileRequests()[0].kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(dialogs->fileRequests()[0].initialFolder, QStringLiteral("/opt/program"));
  EXPECT_TRUE(dialog.InitDir().isEmpty());
}

TEST_F(CommonDialogTest, AChosenFileSetsFileNameAndFileTitleButNotTheFilterIndex) {
  dialog.FilterIndex(1);
  dialogs->answerFile(QStringLiteral("/A/song.mid"), 2);
  dialog.Action(1);
  EXPECT_EQ(dialog.FileName(), QStringLiteral("/A/song.mid"));
  EXPECT_EQ(dialog.FileTitle(), QStringLiteral("song.mid"));
  EXPECT_EQ(dialog.FilterIndex(), 1);

  // The next call starts from the file of the first.
  dialogs->cancelFile();
  dialog.ShowSave();
  EXPECT_EQ(dialogs->fileRequests().back().fileName, QStringLiteral("/A/song.mid"));
}

TEST_F(CommonDialogTest, SeveralChosenFilesLeaveOnlyTheirFolder) {
  dialog.flags(forms::OFN_ALLOWMULTISELECT | forms::OFN_EXPLORER);
  dialog.FileTitle(QStringLiteral("old.mid"));
  dialogs->answerFiles({QStringLiteral("/A/one.mid"), QStringLiteral("/A/two.mid")});
  dialog.ShowOpen();
  EXPECT_EQ(dialogs->fileRequests()[0].flags, forms::OFN_ALLOWMULTISELECT | forms::OFN_EXPLORER);
  EXPECT_EQ(dialog.FileName(), QStringLiteral("/A"));
  EXPECT_TRUE(dialog.FileTitle().isEmpty());

  // One file of a multiple selection is a full name, as ever.
  dialogs->answerFiles({QStringLiteral("/B/three.kar")});
  dialog.ShowOpen();
  EXPECT_EQ(dialog.FileName(), QStringLiteral("/B/three.kar"));
  EXPECT_EQ(dialog.FileTitle(), QStringLiteral("three.kar"));
}

// Cancel with and without CancelError, through the Show member and through Action.
struct CancelCase {
  bool cancelError;
  bool throughAction;
};

class FileDialogCancel : public CommonDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(FileDialogCancel, KeepsTheFileAndRaisesOnlyWhenAsked) {
  const auto [cancelError, throughAction] = GetParam();
  dialog.CancelError(cancelError);
  dialog.FileName(QStringLiteral("/A/old.mid"));
  dialog.FileTitle(QStringLiteral("old.mid"));
  dialogs->cancelFile().cancelFile();
  for (const std::int32_t number : {1, 2}) {
    const auto raised = raisedBy([&] {
      if (throughAction) return dialog.Action(number);
      number == 1 ? dialog.ShowOpen() : dialog.ShowSave();
    });
    EXPECT_EQ(raised, cancelError ? std::optional<std::int32_t>(forms::kCancelError) : std::nullopt);
  }
  EXPECT_EQ(dialog.FileName(), QStringLiteral("/A/old.mid"));
  EXPECT_EQ(dialog.FileTitle(), QStringLiteral("old.mid"));
}

INSTANTIATE_TEST_SUITE_P(CommonDialog, FileDialogCancel,
                         ::testing::Values(CancelCase{false, false}, CancelCase{true, false}, CancelCase{true, true},
                                           CancelCase{false, true}));

TEST_F(CommonDialogTest, AFileNameLongerThan255CharactersFailsBeforeAnyDialog) {
  const QString longName = QString(256, QChar('x'));
  dialog.FileName(longName);
  EXPECT_EQ(raisedBy([&] { dialog.ShowOpen(); }), dialogs::kInvalidCallError);
  EXPECT_EQ(raisedBy([&] { dialog.Action(2); }), dialogs::kInvalidCallError);
  EXPECT_TRUE(dialogs->fileRequests().empty());
  EXPECT_EQ(dialog.FileName(), longName);

  dialog.FileName(QString(255, QChar('x')));
  dialogs->cancelFile();
  EXPECT_EQ(raisedBy([&] { dialog.ShowOpen(); }), std::nullopt);
}

}  // namespace
}  // namespace dialogs_test
