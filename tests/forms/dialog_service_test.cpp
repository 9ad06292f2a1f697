#include "platform/forms/dialog_service.h"
#include "platform/forms/qt_dialog_service.h"
#include "tests/support/file_dialog_typing.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testing_support::answerTheQuestionYes;
using testing_support::typeIntoTheFileDialog;

TEST(QtNameFilters, TranslatesFilterStringsAndAddsUpperCasePatterns) {
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Midi Files|*.mid;*.kar|All|*.*")),
            (QStringList{QStringLiteral("Midi Files (*.mid *.MID *.kar *.KAR)"), QStringLiteral("All (*.*)")}));
  EXPECT_TRUE(forms::qtNameFilters(QString()).isEmpty());
  // A description without a pattern is dropped.
  EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Wave|*.wav|Dangling")).size(), 1);
}

TEST(ChosenTypeExtension, IsAddedToANameWithoutOneWhereTheChosenTypeNamesOne) {
  const char* const lyrics = "File Syncro (Lrc File (*.lrc)|*.lrc";
  const char* const several = "Text (*.txt)|*.TXT|Lyrics (*.lrc)|*.LRC;*.txt|All|*.*";
  const struct {
    const char* filter;
    const char* chosen;
    int filterIndex;
    const char* result;
  } cases[] = {
      {lyrics, "/songs/out_pl", 1, "/songs/out_pl.lrc"},
      {lyrics, "/my.songs/out_pl", 1, "/my.songs/out_pl.lrc"},
      {lyrics, "/songs/out.pl", 1, "/songs/out.pl"},
      {lyrics, "/songs/out_pl.lrc", 1, "/songs/out_pl.lrc"},
      {several, "/songs/out_pl", 1, "/songs/out_pl.TXT"},
      {several, "/songs/out_pl", 2, "/songs/out_pl.LRC"},
      {several, "/songs/out_pl", 3, "/songs/out_pl"},  // any name
      {several, "/songs/out_pl", 4, "/songs/out_pl"},  // beyond the types
      {several, "/songs/out_pl", 0, "/songs/out_pl"},
      {"", "/songs/out_pl", 1, "/songs/out_pl"},
      {"Any|*", "/songs/out_pl", 1, "/songs/out_pl"},
      {"Some|*.l?c", "/songs/out_pl", 1, "/songs/out_pl"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.filter) + " " + each.chosen + " " + std::to_string(each.filterIndex));
    forms::FileDialogResult chosen;
    chosen.cancelled = false;
    chosen.fileName = QString::fromLatin1(each.chosen);
    chosen.filterIndex = each.filterIndex;
    EXPECT_EQ(forms::withChosenTypeExtension(QString::fromLatin1(each.filter), chosen),
              QString::fromLatin1(each.result));
  }
  EXPECT_EQ(forms::withChosenTypeExtension(QString::fromLatin1(lyrics), forms::FileDialogResult{}), QString());
}

TEST(ChosenFileToSave, EndsWithTheDefaultExtensionWhereTheRequestRequiresIt) {
  const struct {
    bool required;
    const char* defaultExtension;
    const char* chosen;
    const char* saved;
  } cases[] = {
      {true, "mid", "/songs/twinkle", "/songs/twinkle.mid"},
      {true, "mid", "/songs/twinkle.kar", "/songs/twinkle.kar.mid"},
      {true, "mid", "/songs/twinkle.mid", "/songs/twinkle.mid"},
      {true, "mid", "/songs/twinkle.MID", "/songs/twinkle.MID"},
      {true, "mid", "/songs.mid/twinkle", "/songs.mid/twinkle.mid"},
      {true, ".txt", "/songs/words", "/songs/words.txt"},
      {true, "", "/songs/twinkle.kar", "/songs/twinkle.kar"},
      {false, "mid", "/songs/twinkle.kar", "/songs/twinkle.kar"},
      {true, "mid", "", ""},  // cancelled
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.chosen) + " " + each.defaultExtension + (each.required ? " required" : ""));
    forms::FileDialogRequest request;
    request.kind = forms::FileDialogRequest::Kind::Save;
    request.defaultExtension = QLatin1String(each.defaultExtension);
    request.defaultExtensionRequired = each.required;
    forms::FileDialogResult chosen;
    chosen.cancelled = QLatin1String(each.chosen).isEmpty();
    chosen.fileName = QLatin1String(each.chosen);
    EXPECT_EQ(forms::chosenFileToSave(request, chosen), QLatin1String(each.saved));
  }
}

TEST(QtFileDialog, ShowsEachDescriptionAsTheFilterStringGivesIt) {
  QFileDialog dialog;
  forms::FileDialogRequest request;
  request.filter = QStringLiteral("File MP3 (*.MP3)|*.MP3|File Wave|*.wav");
  forms::setUpFileDialog(dialog, request);
  const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(0), QStringLiteral("File MP3 (*.MP3)"));
  EXPECT_EQ(types->itemText(1), QStringLiteral("File Wave"));
}

TEST(QtMessageBox, IsAtLeastAsWideAsItsTitle) {
  const QString title = QStringLiteral("Fast Brevanto Professional, the whole conversion of a karaoke song");
  QMessageBox box;
  forms::setUpMessageBox(box, QStringLiteral("Done!"), forms::vbQuestion, title);
  box.show();
  QApplication::processEvents();
  QFont bold = box.font();
  bold.setBold(true);
  EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(title));
  EXPECT_EQ(box.windowTitle(), title);
}

TEST(MsgBox, AnEmptyTitleMeansTheApplicationTitle) {
  testing_support::ScopedScriptedDialogs dialogs;
  dialogs->answerMessage(forms::vbYes).answerMessage(forms::vbOK);
  forms::setApplicationTitle(QStringLiteral("Program"));
  EXPECT_EQ(forms::MsgBox(QStringLiteral("Go?"), forms::vbYesNo | forms::vbQuestion), forms::vbYes);
  forms::MsgBox(QStringLiteral("Hi"), forms::vbOKOnly, QStringLiteral("Own"));
  ASSERT_EQ(dialogs->messages().size(), 2U);
  EXPECT_EQ(dialogs->messages()[0].title, QStringLiteral("Program"));
  EXPECT_EQ(dialogs->messages()[0].style, forms::vbYesNo | forms::vbQuestion);
  EXPECT_EQ(dialogs->messages()[1].title, QStringLiteral("Own"));
}

TEST(FileDialogResult, ACancelledDialogReportsTheCancelError) {
  testing_support::ScopedScriptedDialogs dialogs;
  dialogs->cancelFile().answerFile(QStringLiteral("/tmp/a.mid"));
  EXPECT_EQ(forms::dialogs().fileDialog({}).error(), forms::kCancelError);
  const auto chosen = forms::dialogs().fileDialog({});
  EXPECT_EQ(chosen.error(), 0);
  EXPECT_EQ(chosen.fileName, QStringLiteral("/tmp/a.mid"));
}

// A name typed into the real file dialog of the service, confirmed with its Save or Open button.
struct TypedNameCase {
  const char* what;
  forms::FileDialogRequest::Kind kind;
  int flags;
  const char* typed;
  bool typedWithFolder;    // the folder's path is typed before the name, in a dialog showing another folder
  const char* existing;    // files in the folder before the dialog opens, separated by ";"
  const char* chosen;      // the file of the folder that the service reports
  bool asksToReplace;
};

class TypedFileName : public testing::TestWithParam<TypedNameCase> {
 protected:
  QString inFolder(const char* name) const { return QDir(folder_.path()).filePath(QString::fromUtf8(name)); }

  QTemporaryDir folder_;
  QTemporaryDir otherFolder_;  // as an earlier dialog left it
};

TEST_P(TypedFileName, IsTheFileTheUserTyped) {
  const TypedNameCase& c = GetParam();
  for (const QString& existing : QString::fromUtf8(c.existing).split(u';', Qt::SkipEmptyParts)) {
    QFile file(inFolder(existing.toUtf8().constData()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  forms::FileDialogRequest request;
  request.kind = c.kind;
  request.flags = c.flags;
  request.filter = QStringLiteral("File MP3 (*.MP3)|*.MP3|All|*.*");
  request.initialFolder = c.typedWithFolder ? otherFolder_.path() : folder_.path();
  const QString typed = c.typedWithFolder ? inFolder(c.typed) : QString::fromUtf8(c.typed);
  QStringList questions;
  typeIntoTheFileDialog(typed, [&questions] { answerTheQuestionYes(questions); });
  const forms::FileDialogResult result = forms::QtDialogService().fileDialog(request);

  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.fileName, inFolder(c.chosen));
  EXPECT_EQ(questions.size(), c.asksToReplace ? 1 : 0) << questions.join(u'|').toStdString();
}

using Kind = forms::FileDialogRequest::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, TypedFileName,
    testing::Values(
        TypedNameCase{"quote inside", Kind::Save, forms::OFN_OVERWRITEPROMPT, "Song \"Live\".mp3", false, "",
                      "Song \"Live\".mp3", false},
        TypedNameCase{"quote inside a typed path", Kind::Save, forms::OFN_OVERWRITEPROMPT, "Song \"Live\".mp3", true,
                      "", "Song \"Live\".mp3", false},
        TypedNameCase{"quoted whole", Kind::Save, forms::OFN_OVERWRITEPROMPT, "\"Song.mp3\"", false, "",
                      "\"Song.mp3\"", false},
        TypedNameCase{"one quote at the end", Kind::Save, forms::OFN_OVERWRITEPROMPT, "12\"", false, "", "12\"",
                      false},
        TypedNameCase{"replacing a file", Kind::Save, forms::OFN_OVERWRITEPROMPT, "a \"b\".mp3", false,
                      "a \"b\".mp3", "a \"b\".mp3", true},
        TypedNameCase{"replacing without a question", Kind::Save, 0, "a \"b\".mp3", false, "a \"b\".mp3",
                      "a \"b\".mp3", false},
        TypedNameCase{"opening", Kind::Open, forms::OFN_FILEMUSTEXIST, "a\"b.mid", false, "a\"b.mid", "a\"b.mid",
                      false},
        TypedNameCase{"no quote", Kind::Save, forms::OFN_OVERWRITEPROMPT, "plain.mp3", false, "", "plain.mp3",
                      false}),
    [](const testing::TestParamInfo<TypedNameCase>& param) {
      std::string name = param.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(ChosenTypeExtension, ReachesANameTypedBareIntoTheRealSaveDialog) {
  QTemporaryDir folder;
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Save;
  request.filter = QStringLiteral("File Syncro (Lrc File (*.lrc)|*.lrc");
  request.initialFolder = folder.path();
  typeIntoTheFileDialog(QStringLiteral("out_pl"));
  const forms::FileDialogResult result = forms::QtDialogService().fileDialog(request);
  ASSERT_FALSE(result.cancelled);
  EXPECT_EQ(forms::withChosenTypeExtension(request.filter, result), QDir(folder.path()).filePath("out_pl.lrc"));
}

// Chooses a type in the open file dialog's type list with the keyboard, as a user does.
void chooseFileType(const QString& description) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(dialog, nullptr);
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QTest::keyClick(types, Qt::Key_Home);
  while (types->currentText() != description && types->currentIndex() + 1 < types->count()) {
    QTest::keyClick(types, Qt::Key_Down);
  }
  ASSERT_EQ(types->currentText(), description);
}

TEST(ChosenTypeExtension, NamesTheFileToOpenForANameTypedIntoTheRealOpenDialog) {
  const struct {
    const char* typed;
    const char* type;
    const char* opened;
  } cases[] = {
      {"out_pl", "Lyrics (*.lrc)", "out_pl.lrc"},
      {"out_pl", "Text (*.txt)", "out_pl.txt"},
      {"out_pl.txt", "Lyrics (*.lrc)", "out_pl.txt"},
      {"out_pl.lrc", "Text (*.txt)", "out_pl.lrc"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.typed) + " " + each.type);
    QTemporaryDir folder;
    for (const char* existing : {"out_pl.lrc", "out_pl.txt"}) {
      QFile file(QDir(folder.path()).filePath(QLatin1String(existing)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // As the tag editor's Load Text asks for a lyrics file.
    forms::FileDialogRequest request;
    request.kind = forms::FileDialogRequest::Kind::Open;
    request.defaultExtension = QStringLiteral(".txt");
    request.filter = QStringLiteral("Text (*.txt)|*.TXT|Lyrics (*.lrc)|*.LRC");
    request.flags = forms::OFN_OVERWRITEPROMPT;
    request.initialFolder = folder.path();
    const QString type = QLatin1String(each.type);
    typeIntoTheFileDialog(QLatin1String(each.typed), [type] { chooseFileType(type); });
    const forms::FileDialogResult result = forms::QtDialogService().fileDialog(request);
    ASSERT_FALSE(result.cancelled);
    EXPECT_EQ(forms::chosenFileToOpen(request.filter, result).toStdString(),
              QDir(folder.path()).filePath(QLatin1String(each.opened)).toStdString());
  }
}

TEST(QtFileDialog, GivesABareNameTheDefaultExtensionUnderTheTypeItOpensWithAndTheExtensionOfAnotherTypeChosen) {
  const char* const songs = "MP3 Audio (*.mp3)|*.MP3|Wave Files (*.wav)|*.WAV";
  const struct {
    forms::FileDialogRequest::Kind kind;
    const char* filter;
    const char* defaultExtension;
    const char* type;  // the type the user chooses; none when null
    const char* named;
  } cases[] = {
      {Kind::Open, songs, ".mp3", nullptr, "song.mp3"},
      {Kind::Open, songs, ".mp3", "Wave Files (*.wav)", "song.WAV"},
      {Kind::Save, songs, "mp3", "Wave Files (*.wav)", "song.WAV"},
      // The editor's converted song: its one type shows another extension than the default one.
      {Kind::Save, "MIDI files (mid/midi/kar)|*.kar", "mid", nullptr, "song.mid"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.filter) + " " + (each.type != nullptr ? each.type : "as opened"));
    QTemporaryDir folder;
    forms::FileDialogRequest request;
    request.kind = each.kind;
    request.filter = QLatin1String(each.filter);
    request.defaultExtension = QLatin1String(each.defaultExtension);
    request.flags = forms::OFN_OVERWRITEPROMPT;
    request.initialFolder = folder.path();
    const QString type = each.type != nullptr ? QLatin1String(each.type) : QString();
    typeIntoTheFileDialog(QStringLiteral("song"), [type] {
      if (!type.isEmpty()) chooseFileType(type);
    });
    const forms::FileDialogResult result = forms::QtDialogService().fileDialog(request);
    ASSERT_FALSE(result.cancelled);
    EXPECT_EQ(result.fileName.toStdString(), QDir(folder.path()).filePath(QLatin1String(each.named)).toStdString());
  }
}

}  // namespace
