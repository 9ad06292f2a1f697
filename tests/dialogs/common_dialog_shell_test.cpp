// CommonDialog's session, Run, format, icon, folder, properties, About and find-files members,
// with every desktop action recorded.

#include "dialogs/common_dialog_icons.h"
#include "tests/dialogs/common_dialog_fixture.h"

#include <QImage>
#include <QTemporaryDir>

namespace dialogs_test {
namespace {

ActionCall endSession(const char* end) { return {QStringLiteral("endSession"), {QString::fromLatin1(end)}}; }
ActionCall started(const QStringList& commandLine) { return {QStringLiteral("startDetached"), commandLine}; }

TEST_F(CommonDialogTest, ShutDownEndsWhatTheUserChooses) {
  dialog.hOwner(5);
  dialogs->answerChoice(0).answerChoice(1).answerChoice(2).answerChoice(-1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(dialog.ShowShutDown().isValid());
  EXPECT_EQ(actions.calls(), (std::vector<ActionCall>{endSession("power off"), endSession("reboot"), endSession("log off")}));
  EXPECT_EQ(dialogs->choiceRequests()[0].owner, WId{5});
  EXPECT_EQ(dialogs->choiceRequests()[0].choices.size(), 3);
}

TEST_F(CommonDialogTest, ARefusedSessionEndIsReported) {
  actions.refuse();
  dialogs->answerChoice(0).answerMessage();
  dialog.ShowShutDown();
  ASSERT_EQ(dialogs->messages().size(), 1U);
  EXPECT_EQ(dialogs->messages()[0].text, QStringLiteral("Could not shut down the computer."));
}

TEST_F(CommonDialogTest, RestartAsksWithThePromptAndEndsAsFlagsSay) {
  const std::vector<std::pair<std::int32_t, const char*>> kinds{
      {0, "log off"}, {1, "power off"}, {2, "reboot"}, {3, "reboot"}, {6, "reboot"}, {0xF8 | 1, "power off"}};
  dialog.DialogPrompt(QStringLiteral("New settings were installed."));
  for (const auto& [flags, end] : kinds) {
    dialog.flags(flags);
    dialogs->answerMessage(forms::vbYes);
    EXPECT_FALSE(dialog.ShowRestart().isValid());
    EXPECT_EQ(actions.calls().back(), endSession(end)) << flags;
  }
  EXPECT_EQ(dialogs->messages()[2].text,
            QStringLiteral("New settings were installed.\n\nDo you want to restart the computer now?"));
  EXPECT_EQ(dialogs->messages()[2].style, forms::vbYesNo | forms::vbQuestion);

  // No ends nothing.
  dialogs->answerMessage(forms::vbNo);
  dialog.ShowRestart();
  EXPECT_EQ(actions.calls().size(), kinds.size());
}

TEST_F(CommonDialogTest, TheRunBoxGetsTitlePromptIconAndItsFlagBits) {
  dialog.hOwner(4);
  dialog.flags(0x10);
  dialog.DialogTitle(QStringLiteral("Esegui"));
  dialog.DialogPrompt(QStringLiteral("Programma:"));
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::green);
  const std::int32_t icon = dialogs::addIcon(image);
  dialog.hIcon(icon);
  dialogs->answerRun({});
  dialog.Action(13);
  dialogs::destroyIcon(icon);

  ASSERT_EQ(dialogs->runRequests().size(), 1U);
  const forms::RunDialogRequest& request = dialogs->runRequests()[0];
  EXPECT_EQ(request.owner, WId{4});
  EXPECT_EQ(request.flags, 1);
  EXPECT_EQ(request.title, QStringLiteral("Esegui"));
  EXPECT_EQ(request.prompt, QStringLiteral("Programma:"));
  EXPECT_EQ(request.icon.size(), QSize(8, 8));
  EXPECT_TRUE(actions.calls().empty());
}

// A command typed into the Run box and what starts.
struct RunCase {
  const char* name;
  QString command;
  std::vector<ActionCall> calls;
  bool reported;
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class RunCommand : public CommonDialogTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunCommand, StartsTheProgramWithItsArgumentsNeverThroughAShell) {
  actions.install(QStringLiteral("mpg123"), QStringLiteral("/usr/bin/mpg123"));
  actions.install(QStringLiteral("my player"), QStringLiteral("/opt/my player"));
  actions.install(QStringLiteral("sh"), QStringLiteral("/bin/sh"));
  forms::RunDialogResult typed;
  typed.cancelled = false;
  typed.command = GetParam().command;
  dialogs->answerRun(typed);
  if (GetParam().reported) dialogs->answerMessage();
  dialog.ShowRun();
  EXPECT_EQ(actions.calls(), GetParam().calls);
  EXPECT_EQ(dialogs->messages().size(), GetParam().reported ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    CommonDialog, RunCommand,
    ::testing::Values(
        RunCase{"plain", QStringLiteral("mpg123 -q song.mp3"),
                {started({QStringLiteral("/usr/bin/mpg123"), QStringLiteral("-q"), QStringLiteral("song.mp3")})},
                false},
        // Double quotes group words (three make a literal one); single quotes are plain characters.
        RunCase{"quoted", QStringLiteral("mpg123 \"my song.mp3\" it's \"\"\"x\"\"\""),
                {started({QStringLiteral("/usr/bin/mpg123"), QStringLiteral("my song.mp3"), QStringLiteral("it's"),
                          QStringLiteral("\"x\"")})},
                false},
        RunCase{"spaced_program", QStringLiteral("  \"my player\"   a  "),
                {started({QStringLiteral("/opt/my player"), QStringLiteral("a")})}, false},
        RunCase{"shell_characters_are_arguments", QStringLiteral("sh; rm -rf ~"), {}, true},
        RunCase{"shell_as_program_gets_plain_arguments", QStringLiteral("sh x;y $HOME"),
                {started({QStringLiteral("/bin/sh"), QStringLiteral("x;y"), QStringLiteral("$HOME")})}, false},
        RunCase{"address", QStringLiteral("https://example.org/a%20b"),
                {{QStringLiteral("openUrl"), {QStringLiteral("https://example.org/a%20b")}}}, false},
        RunCase{"folder", QStringLiteral("/tmp"), {{QStringLiteral("openUrl"), {QStringLiteral("file:///tmp")}}}, false},
        RunCase{"missing_program", QStringLiteral("nosuchprogram --help"), {}, true},
        RunCase{"empty", QStringLiteral("   "), {}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CommonDialogTest, AFileThatDoesNotOpenIsReported) {
  actions.refuse();
  forms::RunDialogResult typed;
  typed.cancelled = false;
  typed.command = QStringLiteral("/tmp");
  dialogs->answerRun(typed).answerMessage();
  dialog.ShowRun();
  ASSERT_EQ(dialogs->messages().size(), 1U);
  EXPECT_EQ(dialogs->messages()[0].text,
            QStringLiteral("Cannot find \"/tmp\". Make sure you typed the name correctly, and then try again."));
}

TEST_F(CommonDialogTest, FormatRefusesWhateverItIsAsked) {
  dialogs->answerMessage().answerMessage();
  EXPECT_EQ(dialog.ShowFormat(), dialogs::kFormatNotPossible);
  EXPECT_EQ(dialog.ShowFormat(2, 6, 1), -3);
  ASSERT_EQ(dialogs->messages().size(), 2U);
  EXPECT_EQ(dialogs->messages()[1].text, QStringLiteral("Formatting drives is not available"));
  EXPECT_EQ(dialogs->messages()[1].style, forms::vbExclamation);
  EXPECT_TRUE(actions.calls().empty());
}

class IconPicker : public CommonDialogTest {
 protected:
  // A 48 x 48 picture file in the scratch folder.
  QString pictureFile(const QString& name) {
    const QString path = folder.filePath(name);
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QTemporaryDir folder;
};

TEST_F(IconPicker, ThePickedFilesIconLandsInHIconAtIconSizeAndFileNameStays) {
  const QString start = pictureFile(QStringLiteral("start.png"));
  const QString other = pictureFile(QStringLiteral("other.xpm"));
  dialog.FileName(start);
  for (const int size : {32, 16}) {
    dialog.IconSize(size);
    dialogs->answerFile(other);
    EXPECT_FALSE(dialog.ShowIcon().isValid());
    EXPECT_EQ(dialogs::iconOf(dialog.hIcon()).size(), QSize(size, size));
    EXPECT_EQ(dialog.FileName(), start);
  }
  EXPECT_EQ(dialogs->fileRequests()[0].fileName, start);
  EXPECT_EQ(dialogs->fileRequests()[0].initialFolder, folder.path());
}

TEST_F(IconPicker, NoIconLeavesHIcon) {
  dialog.hIcon(77);
  dialog.FileName(folder.path() + QStringLiteral("/"));  // a folder: nothing to pick from
  dialog.ShowIcon();
  EXPECT_TRUE(dialogs->fileRequests().empty());

  const QString text = folder.filePath(QStringLiteral("notes.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no picture");
  file.close();
  dialog.FileName(text);
  dialogs->answerFile(text).cancelFile();
  dialog.ShowIcon();
  dialog.ShowIcon();
  EXPECT_EQ(dialog.hIcon(), 77);

  dialog.FileName(QString(261, QChar('i')));
  EXPECT_EQ(raisedBy([&] { dialog.ShowIcon(); }), dialogs::kInvalidCallError);
  EXPECT_EQ(dialogs->fileRequests().size(), 2U);
}

TEST_F(CommonDialogTest, TheFolderBrowserPutsTheFolderInInitDirAndReturnsNothing) {
  const std::vector<std::pair<std::int32_t, int>> browseFlags{
      {0, 1}, {0x1, 1}, {0x2000, 0x2000}, {0x1001, 0x1001}, {0x4FFF, 0x4001}, {0x0F00, 1}};
  dialog.hOwner(8);
  dialog.DialogPrompt(QStringLiteral("Scegli la cartella"));
  for (const auto& [flags, passed] : browseFlags) {
    dialog.flags(flags);
    dialog.InitDir(QStringLiteral("/music"));
    forms::FolderDialogResult chosen;
    chosen.cancelled = false;
    chosen.folder = QStringLiteral("/music/rock");
    dialogs->answerFolder(chosen);
    EXPECT_TRUE(dialog.ShowFolder().isEmpty());
    EXPECT_EQ(dialog.InitDir(), QStringLiteral("/music/rock"));
    const forms::FolderDialogRequest& request = dialogs->folderRequests().back();
    EXPECT_EQ(request.flags, passed) << flags;
    EXPECT_EQ(request.root, QStringLiteral("/music"));
    EXPECT_EQ(request.prompt, QStringLiteral("Scegli la cartella"));
    EXPECT_EQ(request.owner, WId{8});
  }
  // Cancelling keeps InitDir, whatever CancelError holds.
  dialog.CancelError(true);
  dialogs->answerFolder({});
  EXPECT_TRUE(dialog.ShowFolder().isEmpty());
  EXPECT_EQ(dialog.InitDir(), QStringLiteral("/music/rock"));
}

// flags bits 8-11 of ShowObjectProp and what they start on a desktop with these programs.
struct PropertiesCase {
  std::int32_t flags;
  std::vector<ActionCall> calls;
};

void PrintTo(const PropertiesCase& properties, std::ostream* out) { *out << "flags " << properties.flags; }

class ObjectProperties : public CommonDialogTest, public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(ObjectProperties, ShowPropertiesOrStartTheSettingsProgram) {
  actions.install(QStringLiteral("gnome-control-center"), QStringLiteral("/usr/bin/gnome-control-center"));
  actions.install(QStringLiteral("pavucontrol"), QStringLiteral("/usr/bin/pavucontrol"));
  actions.install(QStringLiteral("system-config-printer"), QStringLiteral("/usr/bin/system-config-printer"));
  dialog.flags(GetParam().flags);
  EXPECT_FALSE(dialog.ShowObjectProp(QStringLiteral("/music/song.mid"), QStringLiteral("General")).isValid());
  EXPECT_EQ(actions.calls(), GetParam().calls);
}

ActionCall settings(const char* panel) {
  return started({QStringLiteral("/usr/bin/gnome-control-center"), QString::fromLatin1(panel)});
}

INSTANTIATE_TEST_SUITE_P(
    CommonDialog, ObjectProperties,
    ::testing::Values(PropertiesCase{0x000, {{QStringLiteral("showItemProperties"), {QString()}}}},
                      PropertiesCase{0x100, {started({QStringLiteral("/usr/bin/system-config-printer")})}},
                      PropertiesCase{0x200, {{QStringLiteral("showItemProperties"), {QStringLiteral("/music/song.mid")}}}},
                      PropertiesCase{0x300, {settings("mouse")}}, PropertiesCase{0x400, {settings("region")}},
                      PropertiesCase{0x500, {settings("sound")}}, PropertiesCase{0x600, {settings("datetime")}},
                      PropertiesCase{0x700, {settings("network")}}, PropertiesCase{0x800, {settings("display")}},
                      PropertiesCase{0x900, {settings("network")}},
                      PropertiesCase{0xA00, {{QStringLiteral("showItemProperties"), {QString()}}}},
                      PropertiesCase{0xF00 | 0xFF, {{QStringLiteral("showItemProperties"), {QString()}}}}));

TEST_F(CommonDialogTest, AnAppletFallsBackToTheNextProgramAndAMissingOneStartsNothing) {
  actions.install(QStringLiteral("pavucontrol"), QStringLiteral("/usr/bin/pavucontrol"));
  dialog.flags(0x500);
  dialog.ShowObjectProp(QString(), QString());
  dialog.flags(0x300);
  dialog.ShowObjectProp(QString(), QString());
  EXPECT_EQ(actions.calls(), (std::vector<ActionCall>{started({QStringLiteral("/usr/bin/pavucontrol")})}));
}

TEST_F(CommonDialogTest, AboutShowsAppNamePromptAndIcon) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const std::int32_t icon = dialogs::addIcon(image);
  dialog.hOwner(6);
  dialog.hIcon(icon);
  dialog.AppName(QStringLiteral("Partivo"));
  dialog.DialogPrompt(QStringLiteral("Editor di file MIDI"));
  dialogs->expectAbout().expectAbout();
  EXPECT_FALSE(dialog.ShowAbout().isValid());
  const forms::AboutRequest& request = dialogs->aboutRequests()[0];
  EXPECT_EQ(request.owner, WId{6});
  EXPECT_EQ(request.appName, QStringLiteral("Partivo"));
  EXPECT_EQ(request.text, QStringLiteral("Editor di file MIDI"));
  EXPECT_EQ(request.icon.size(), QSize(32, 32));

  // An empty AppName becomes one NUL character, which the box does not show.
  dialog.AppName(QString());
  dialogs::destroyIcon(icon);
  dialog.ShowAbout();
  EXPECT_EQ(dialog.AppName(), QString(QChar(0)));
  EXPECT_TRUE(dialogs->aboutRequests()[1].appName.isEmpty());
  EXPECT_TRUE(dialogs->aboutRequests()[1].icon.isNull());
}

TEST_F(CommonDialogTest, FindFilesStartsTheDesktopsFileSearch) {
  dialog.ShowFindFiles();
  EXPECT_TRUE(actions.calls().empty());
  actions.install(QStringLiteral("kfind"), QStringLiteral("/usr/bin/kfind"));
  dialog.ShowFindFiles();
  EXPECT_EQ(actions.calls(), (std::vector<ActionCall>{started({QStringLiteral("/usr/bin/kfind")})}));
}

}  // namespace
}  // namespace dialogs_test
