// The tag editor window: the hand-off load, opening a file with its lyrics, the MPEG information
// of a file behind an ID3v2 tag, the genre list, change tracking, the save with its delivery to
// the converter's output name and what it keeps of the file's tag (genre, comment, ID3v1.1 track
// number), the lyrics files (Load Text, Save Lyrics) and their encodings, a new song from a
// conversion run while changes are unsaved, and Exit and Cancel.

#include "common/elided_label.h"
#include "tags/genre_list.h"
#include "tags/m_start.h"
#include "tests/support/menu_clicks.h"
#include "tests/support/outside_tools.h"
#include "tests/tags/mp3_fixtures.h"
#include "tests/tags/outside_tools.h"
#include "tests/tags/tag_editor_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using tags_test::TagEditorTest;
using testing_support::clickMenuItem;

// The empty line between the two lyrics lines is there on purpose: the box leaves it out, as the
// next constant shows, and ends each line with a carriage return and a line feed.
const QByteArray kCapturedLyrics = "[00:01]Twinkle twinkle\r\n\r\n[00:02]Little star\r\n";
const QString kLyricsInBox = QStringLiteral("[00:01]Twinkle twinkle\r\n[00:02]Little star\r\n");

// Keeps the order in which the messages were shown, so last() is the newest and a comparison with
// a whole list also proves that no other message came up.
QStringList messageTexts(const testing_support::ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& message : dialogs.messages()) texts << message.text;
  return texts;
}

TEST_F(TagEditorTest, HandOffLoadShowsTheEncodedFileWithTheCapturedLyricsOnce) {
  // The lyrics file must be found whatever the case of its name, also on a file system that tells
  // SYNCRO.LRC from syncro.lrc.
  for (const QString& name : {QStringLiteral("SYNCRO.LRC"), QStringLiteral("SYNCRO.lrc"), QStringLiteral("syncro.lrc")}) {
    SCOPED_TRACE(name.toStdString());
    // Name filters of QDir ignore case by default, so this also finds SYNCRO.LRC. A lyrics file
    // left from the round before would be found in place of the one under test.
    for (const QString& old : QDir(folder_.path()).entryList({QStringLiteral("*.lrc")}, QDir::Files)) {
      QFile::remove(folder_.file(old));
    }
    handOff(kCapturedLyrics, name);
    tags::frmTags& editor = open();
    EXPECT_EQ(editor.CurrentFile.compare(handOffPath(QStringLiteral("SYNCRO.MP3")), Qt::CaseInsensitive), 0);
    // The label names the converter's output file, while CurrentFile is the hand-off file that the
    // editor really reads and writes.
    EXPECT_EQ(editor.lblfile->text(), converter_.output);
    EXPECT_EQ(editor.lyricsText(), kLyricsInBox);
    // A freshly handed over song counts as unsaved from the start, so Save is offered before the
    // user has typed anything.
    EXPECT_TRUE(editor.cmdApply->isEnabled());
    EXPECT_TRUE(editor.cmdPlayer[1]->isEnabled());
    EXPECT_TRUE(editor.lblMPEGInfo->text().startsWith(QStringLiteral("<>Size:[")));
    delete &editor;
  }
}

// The window still opens, but with no file in it and with the play button off.
TEST_F(TagEditorTest, AnEmptyHandOffFileOpensNothing) {
  handOffMp3(QByteArray());
  tags::frmTags& editor = open();
  EXPECT_TRUE(editor.CurrentFile.isEmpty());
  EXPECT_FALSE(editor.cmdPlayer[1]->isEnabled());
}

TEST_F(TagEditorTest, OpeningAFileShowsTheLyricsOfItsTagOrElseThoseOfItsCompanionLrcFile) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  const QByteArray withLyrics =
      tone + tags_test::rawLyrics3Block({{"IND", "00"}, {"LYR", "[00:01]From the tag\r\n"}}) +
      tags_test::rawId3v1({.title = "Tagged"});
  const QByteArray companion = "[00:01]One\r\n\r\n[00:02]Two\r\n";
  const QString fromCompanion = QStringLiteral("[00:01]One\r\n[00:02]Two\r\n");
  // Lyrics inside the file win over a companion file: tagged.mp3 has both and shows those of its
  // tag. A companion is matched by base name without regard to case, for a .wav as well as for an
  // .mp3.
  const struct {
    const char* file;
    // A reference to one of the arrays above, which outlive the table, so the encoded song is not
    // copied for each case.
    const QByteArray& bytes;
    const char* companionName;  // none when null
    QString lyrics;
    bool saveLyrics;  // "Save Lyrics" is offered for a file with a Lyrics3 block
  } cases[] = {
      {"song.mp3", tone, "song.lrc", fromCompanion, false},
      {"song.wav", tone, "song.lrc", fromCompanion, false},
      {"Song.MP3", tone, "SONG.LRC", fromCompanion, false},
      {"tagged.mp3", withLyrics, "tagged.lrc", QStringLiteral("[00:01]From the tag\r\n"), true},
      {"bare.mp3", tone, nullptr, QString(), false},
  };
  tags::frmTags& editor = open();
  EXPECT_FALSE(editor.btnParcourTxt->isEnabled());  // nothing shown yet
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    const QString path = folder_.file(QLatin1String(each.file));
    tags_test::writeBytes(path, each.bytes);
    if (each.companionName != nullptr) {
      tags_test::writeBytes(folder_.file(QLatin1String(each.companionName)), companion);
    }
    dialogs_->answerFile(path);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
    EXPECT_EQ(editor.CurrentFile, path);
    EXPECT_EQ(editor.lblfile->text(), path);
    EXPECT_EQ(editor.lyricsText(), each.lyrics);
    EXPECT_EQ(editor.Save_Lrc->isEnabled(), each.saveLyrics);
    EXPECT_TRUE(editor.btnParcourTxt->isEnabled());
    EXPECT_TRUE(editor.cmdPlayer[1]->isEnabled());
    // Clears the companion files of this case. song.lrc would otherwise still match Song.MP3,
    // whose own companion is SONG.LRC, and bare.mp3 has to be opened in a folder without any.
    for (const QString& name : QDir(folder_.path()).entryList({QStringLiteral("*.lrc")}, QDir::Files)) {
      QFile::remove(folder_.file(name));
    }
  }
  // The menu click went through a file dialog request, and the last one recorded shows what the
  // user would have seen. The filter lists a description and a pattern in turn, separated by bars.
  const forms::FileDialogRequest& request = dialogs_->fileRequests().back();
  EXPECT_EQ(request.kind, forms::FileDialogRequest::Kind::Open);
  EXPECT_EQ(request.filter, QStringLiteral("MP3 Audio (*.mp3)|*.MP3|Wave Files (*.wav)|*.WAV|WMA Files (*.wma)|*.WMA"));

  // A cancelled dialog leaves the file shown.
  dialogs_->cancelFile();
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  // bare.mp3 was the last case of the table, so it is still the file shown.
  EXPECT_EQ(editor.CurrentFile, folder_.file(QStringLiteral("bare.mp3")));
}

TEST_F(TagEditorTest, LoadTextReplacesTheLyricsAndSaveLyricsWritesThemToTheChosenFile) {
  handOff(kCapturedLyrics);
  tags::frmTags& editor = open();
  // The hand-off file offers no "Save Lyrics" until it is saved: a click on it asks nothing.
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.Save_Lrc);
  EXPECT_TRUE(dialogs_->fileRequests().empty());

  const QString text = folder_.file(QStringLiteral("words.txt"));
  // The text has what loading tidies up: a line of blanks, an empty line and a last line without a
  // break. The box drops the first two and completes the third. The byte E9 is an accented e in
  // Windows-1252.
  tags_test::writeBytes(text, "  \r\n[00:03]Caf\xE9 au lait\r\n\r\nLast line");
  dialogs_->answerFile(text);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
  const QString loaded = QStringLiteral("[00:03]Caf\u00E9 au lait\r\nLast line\r\n");
  EXPECT_EQ(editor.lyricsText(), loaded);
  const forms::FileDialogRequest& load = dialogs_->fileRequests().back();
  EXPECT_EQ(load.filter, QStringLiteral("Text (*.txt)|*.TXT|Lyrics (*.lrc)|*.LRC"));
  EXPECT_EQ(load.defaultExtension, QStringLiteral(".txt"));
  // The cancelled dialog comes after a successful load, so lyrics that were emptied or loaded
  // again would show.
  dialogs_->cancelFile();
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
  EXPECT_EQ(editor.lyricsText(), loaded);

  QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(messageTexts(*dialogs_).last(), QStringLiteral("Fatto!"));
  // The save turns the two menu entries round: Load Text goes off until something changes, and
  // Save Lyrics comes on because the file now has a lyrics block.
  EXPECT_FALSE(editor.btnParcourTxt->isEnabled());
  ASSERT_TRUE(editor.Save_Lrc->isEnabled());
  const QString lrc = folder_.file(QStringLiteral("saved.lrc"));
  // The older content is longer than the lyrics, so a file written over without being cut to
  // length would keep a tail of it.
  tags_test::writeBytes(lrc, "an older, longer file that is replaced as a whole");
  dialogs_->answerFile(lrc);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.Save_Lrc);
  const forms::FileDialogRequest& save = dialogs_->fileRequests().back();
  EXPECT_EQ(save.kind, forms::FileDialogRequest::Kind::Save);
  EXPECT_EQ(save.title, QStringLiteral("Save Lrc File"));
  EXPECT_EQ(save.filter, QStringLiteral("File Syncro (Lrc File (*.lrc)|*.lrc"));
  // What is written is the text of the box and one more line break, in Windows-1252, so the last
  // line is followed by an empty one.
  EXPECT_EQ(tags_test::readBytes(lrc), QByteArray("[00:03]Caf\xE9 au lait\r\nLast line\r\n\r\n"));
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

// The texts of the shown file's row in the file list.
QStringList fileListRow(const tags::frmTags& editor) {
  QStringList texts;
  for (int i = 0; i < editor.listRef->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = editor.listRef->topLevelItem(i);
    if (row->data(0, Qt::UserRole).toString() != editor.CurrentFile) continue;
    for (int column = 0; column < row->columnCount(); ++column) texts << row->text(column);
  }
  return texts;
}

TEST_F(TagEditorTest, ALoadTextThatFailsLeavesTheLyricsInTheBoxAndSoInTheSongThatIsSaved) {
  const QString song = folder_.file(QStringLiteral("tagged.mp3"));
  tags_test::writeBytes(song, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128) +
                                  tags_test::rawLyrics3Block({{"LYR", "[00:01]Twinkle\r\n[00:02]Little star\r\n"}}) +
                                  tags_test::rawId3v1({.title = "Twinkle"}));
  const QString lyrics = QStringLiteral("[00:01]Twinkle\r\n[00:02]Little star\r\n");
  const QString empty = folder_.file(QStringLiteral("empty.txt"));
  tags_test::writeBytes(empty, QByteArray());
  // Load Text reads the name typed as NAME.txt: a file saved as NAME is not found.
  const QString missing = folder_.file(QStringLiteral("out_pl.txt"));
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  ASSERT_EQ(editor.lyricsText(), lyrics);
  const QStringList row = fileListRow(editor);
  // Without this, two empty results would compare as equal below and the check that the row stays
  // unchanged would hold for nothing.
  ASSERT_FALSE(row.isEmpty());
  // One file does not exist and the other has no bytes. Both must be refused before the box is
  // touched, since the lyrics in the box are what the next save writes into the song.
  for (const QString& unreadable : {missing, empty}) {
    SCOPED_TRACE(unreadable.toStdString());
    // Two answers in the order they are needed: the file dialog takes the name, then the message
    // about the failed load takes the second.
    dialogs_->answerFile(unreadable).answerMessage();
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
    EXPECT_EQ(messageTexts(*dialogs_).last(), QStringLiteral("Cannot read the lyrics file ") + unreadable);
    EXPECT_EQ(editor.lyricsText(), lyrics);
    EXPECT_TRUE(editor.cmdApply->isEnabled());
    EXPECT_EQ(fileListRow(editor), row);
  }
  // The save that follows keeps the song's lyrics.
  QTest::keyClicks(editor.txtTitle, QStringLiteral(" Little Star"));
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(messageTexts(*dialogs_).last(), QStringLiteral("Fatto!"));
  EXPECT_EQ(editor.lyricsText(), lyrics);
  // The song is read by an outside program, which proves that the lyrics came through the save and
  // were not merely left standing in the box.
  EXPECT_EQ(tags_test::id3infoLyrics(song), QStringLiteral("[00:01]Twinkle\n[00:02]Little star\n"));
  EXPECT_EQ(tags_test::eyeD3Id3v1(song).title, QStringLiteral("Twinkle Little Star"));
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

// A song whose tags hold the title Twinkle and, in a Lyrics3 block, the line "[00:01]Twinkle".
QByteArray twinkleWithItsLyrics() {
  return tags_test::encodedTone(tags_test::ToneEncoding::Cbr128) +
         tags_test::rawLyrics3Block({{"LYR", "[00:01]Twinkle\r\n"}}) + tags_test::rawId3v1({.title = "Twinkle"});
}

TEST_F(TagEditorTest, SaveLyricsGivesABareNameTheLrcExtensionSoThatLoadTextFindsItAgain) {
  const QString song = folder_.file(QStringLiteral("tagged.mp3"));
  tags_test::writeBytes(song, twinkleWithItsLyrics());
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  ASSERT_TRUE(editor.Save_Lrc->isEnabled());
  // A bare name gets .lrc. A name that already has an extension stays as typed, even when it is
  // .txt.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {{"out_pl", "out_pl.lrc"}, {"words.txt", "words.txt"}, {"again.lrc", "again.lrc"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.typed);
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);
    dialogs_->answerFile(folder_.file(QLatin1String(each.typed)));
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.Save_Lrc);
    const QString written = folder_.file(QLatin1String(each.written));
    QStringList expected = QStringList(before) << QLatin1String(each.written);
    // Both lists have to be in name order before they can be compared. Comparing the whole folder
    // also catches a stray second file, such as an out_pl without its extension.
    expected.sort();
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(tags_test::readBytes(written), QByteArray("[00:01]Twinkle\r\n\r\n"));

    // The box emptied by the user, and the file loaded back by the name it was saved under.
    editor.txtLyrics->setFocus();
    // The box is emptied as a user would do it, so lyrics that appear after the load can only have
    // come from the file.
    QTest::keyClick(editor.txtLyrics, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.txtLyrics, Qt::Key_Delete);
    ASSERT_TRUE(editor.lyricsText().isEmpty());
    dialogs_->answerFile(written);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
    EXPECT_EQ(editor.lyricsText(), QStringLiteral("[00:01]Twinkle\r\n"));
    // Takes the folder back to its contents before this round, from which the next round builds
    // its expected list.
    QFile::remove(written);
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(TagEditorTest, LoadTextGivesABareNameTheExtensionOfTheTypeChosenSoThatItFindsWhatSaveLyricsWrote) {
  const QString song = folder_.file(QStringLiteral("tagged.mp3"));
  tags_test::writeBytes(song, twinkleWithItsLyrics());
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  dialogs_->answerFile(folder_.file(QStringLiteral("out_pl")));
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.Save_Lrc);
  ASSERT_TRUE(QFile::exists(folder_.file(QStringLiteral("out_pl.lrc"))));
  // The text file shares its base name with the lyrics file just saved but holds other words, so
  // the box shows which of the two was read.
  tags_test::writeBytes(folder_.file(QStringLiteral("out_pl.txt")), "Plain words\r\n");

  const QString lyrics = QStringLiteral("[00:01]Twinkle\r\n");
  const QString text = QStringLiteral("Plain words\r\n");
  // The type is the place of the entry in the dialog's filter list, counted from 1.
  constexpr int kText = 1;
  constexpr int kLyrics = 2;
  // The chosen type decides only when the name has no extension: out_pl with type 2 reads
  // out_pl.lrc, while out_pl.txt with the same type 2 still reads the text file.
  const struct {
    const char* typed;
    int type;  // as listed: "Text (*.txt)", "Lyrics (*.lrc)"
    const QString& loaded;
  } cases[] = {
      {"out_pl", kLyrics, lyrics},
      {"out_pl", kText, text},
      {"out_pl.txt", kLyrics, text},  // a name with an extension stays as typed
      {"out_pl.lrc", kText, lyrics},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.typed) + " " + std::to_string(each.type));
    editor.txtLyrics->setFocus();
    QTest::keyClick(editor.txtLyrics, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.txtLyrics, Qt::Key_Delete);
    ASSERT_TRUE(editor.lyricsText().isEmpty());
    dialogs_->answerFile(folder_.file(QLatin1String(each.typed)), each.type);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
    EXPECT_EQ(editor.lyricsText(), each.loaded);
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
  EXPECT_TRUE(dialogs_->messages().empty()) << messageTexts(*dialogs_).join(u'|').toStdString();
}

TEST_F(TagEditorTest, OpeningABareNameShowsTheFileOfTheTypeChosen) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  // Both files exist under one base name and hold the same sound. They differ in the title of
  // their tag, which shows whether the contents, and not just the name in the label, belong to the
  // chosen type.
  tags_test::writeBytes(folder_.file(QStringLiteral("song.mp3")), tone + tags_test::rawId3v1({.title = "The MP3"}));
  tags_test::writeBytes(folder_.file(QStringLiteral("song.wav")), tone + tags_test::rawId3v1({.title = "The wave"}));
  tags::frmTags& editor = open();
  const struct {
    int type;  // as listed: "MP3 Audio (*.mp3)", "Wave Files (*.wav)", "WMA Files (*.wma)"
    const char* shown;
    const char* title;
  } cases[] = {{2, "song.wav", "The wave"}, {1, "song.mp3", "The MP3"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.type);
    dialogs_->answerFile(folder_.file(QStringLiteral("song")), each.type);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
    EXPECT_EQ(editor.lblfile->text(), folder_.file(QLatin1String(each.shown)));
    EXPECT_EQ(editor.txtTitle->text(), QLatin1String(each.title));
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

TEST_F(TagEditorTest, SaveLyricsWritesWindows1252WhereItHoldsTheWordsElseUtf8AndBothReadBack) {
  const QByteArray tagged = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128) +
                            tags_test::rawLyrics3Block({{"IND", "00"}, {"LYR", "[00:01]From the tag\r\n"}}) +
                            tags_test::rawId3v1({.title = "Tagged"});
  const QString song = folder_.file(QStringLiteral("tagged.mp3"));
  tags_test::writeBytes(song, tagged);
  // Three ways to choose the encoding. E9 followed by a space is no valid UTF-8, so it reads as
  // Windows-1252 and is saved so again. Words with characters Windows-1252 lacks go out as UTF-8.
  // The third case could be held by Windows-1252 but goes out as C3 83 C2 A9, since C3 A9 would
  // come back as one character.
  const struct {
    const char* name;
    QByteArray loaded;  // the lyrics file loaded with Load Text
    QString words;      // the box then
    QByteArray saved;   // what Save Lyrics writes
  } cases[] = {
      {"Windows1252", "[00:01]Caf\xE9 au lait\r\n", QStringLiteral("[00:01]Caf\u00E9 au lait\r\n"),
       "[00:01]Caf\xE9 au lait\r\n\r\n"},
      {"OutsideWindows1252", QStringLiteral("[00:01]\u017C\u00F3\u0142w\r\n").toUtf8(),
       QStringLiteral("[00:01]\u017C\u00F3\u0142w\r\n"), QStringLiteral("[00:01]\u017C\u00F3\u0142w\r\n\r\n").toUtf8()},
      // Windows-1252 holds these two characters, but their bytes C3 A9 would read back as "\u00E9".
      {"Windows1252ThatReadsAsUtf8", QStringLiteral("[00:01]\u00C3\u00A9\r\n").toUtf8(),
       QStringLiteral("[00:01]\u00C3\u00A9\r\n"), QStringLiteral("[00:01]\u00C3\u00A9\r\n\r\n").toUtf8()},
  };
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  ASSERT_TRUE(editor.Save_Lrc->isEnabled());
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const QString source = folder_.file(QStringLiteral("source.lrc"));
    const QString saved = folder_.file(QStringLiteral("saved.lrc"));
    tags_test::writeBytes(source, each.loaded);
    dialogs_->answerFile(source);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
    EXPECT_EQ(editor.lyricsText(), each.words);
    dialogs_->answerFile(saved);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.Save_Lrc);
    EXPECT_EQ(tags_test::readBytes(saved), each.saved);
    // Closes the circle: the saved file is loaded again and must give the same words. The extra
    // line break at its end does not count, since loading drops empty lines.
    dialogs_->answerFile(saved);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourTxt);
    EXPECT_EQ(editor.lyricsText(), each.words);
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
  EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(TagEditorTest, YesToSavingBeforeANewSongSavesTheChangesOrSaysPlainlyThatNothingWasSaved) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  const QString earlier = folder_.file(QStringLiteral("earlier.mp3"));
  const QString question = QStringLiteral("The changes to %1 are not saved.\r\n\r\nSave them before the new song is shown?");
  // An ID3 save needs a title. With an empty one the user's Yes cannot be carried out, and the
  // message must say so, because the new song takes the place of the changes either way.
  const struct {
    const char* title;
    QString told;  // after the question
    bool saved;
  } cases[] = {
      {"",
       QStringLiteral("Nothing was saved to %1: the title is empty (Insert Title).\r\n\r\nThe new song is shown in "
                      "place of the changes.")
           .arg(earlier),
       false},
      {"Twinkle", QStringLiteral("Fatto!"), true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.title);
    // Without a hand-off file the editor opens empty, so the song that ends up with unsaved
    // changes is the one the test opens itself.
    QFile::remove(handOffPath(QStringLiteral("SYNCRO.MP3")));
    // Written anew in each round, because the round that saves leaves a tag in it.
    tags_test::writeBytes(earlier, tone);
    tags::frmTags& editor = open();
    dialogs_->answerFile(earlier);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
    QTest::keyClicks(editor.txtTitle, QLatin1String(each.title));
    // The artist makes the file changed in both rounds. In the first round the title is empty, so
    // typing it changes nothing.
    QTest::keyClicks(editor.txtArtist, QStringLiteral("Traditional"));

    // A conversion run hands its song over; the user answers Yes.
    handOff(kCapturedLyrics);
    // The first answer is the Yes to the question, the second closes the message that tells what
    // came of it.
    dialogs_->answerMessage(forms::vbYes).answerMessage();
    tags::ShowHandOffInTagEditor(&converter_, nullptr);
    EXPECT_EQ(messageTexts(*dialogs_), (QStringList{question.arg(earlier), each.told}));
    EXPECT_EQ(editor.CurrentFile.compare(handOffPath(QStringLiteral("SYNCRO.MP3")), Qt::CaseInsensitive), 0);
    EXPECT_EQ(editor.lyricsText(), kLyricsInBox);
    if (each.saved) {
      EXPECT_EQ(tags_test::eyeD3Id3v1(earlier).artist, QStringLiteral("Traditional"));
    } else {
      // A refused save must not touch the file at all, so the bytes are compared and not just the
      // tag.
      EXPECT_EQ(tags_test::readBytes(earlier), tone);
    }
    EXPECT_TRUE(dialogs_->allAnswersUsed());
    delete &editor;
    *dialogs_ = testing_support::ScriptedDialogs();
  }
}

// Position 0 is the empty entry, so each name stands one place behind its ID3v1 genre byte: byte
// 12 is at 13 and byte 125 at 126, the last. Byte 255, which means no genre, shows the empty
// entry.
TEST_F(TagEditorTest, GenreListHoldsTheEmptyEntryAndTheNamesWithOtherAtThirteen) {
  const QStringList entries = tags::genreListEntries();
  ASSERT_EQ(entries.size(), 127);
  EXPECT_EQ(entries[0], QString());
  EXPECT_EQ(entries[13], QStringLiteral("Other"));
  EXPECT_EQ(entries[126], QStringLiteral("Dance Hall"));
  const struct {
    std::uint8_t genreByte;
    int position;
  } cases[] = {{12, 13}, {0, 1}, {125, 126}, {255, 0}};
  for (const auto& each : cases) {
    handOffMp3(tags_test::encodedTone(tags_test::ToneEncoding::Cbr128) +
               tags_test::rawId3v1({.title = "Song", .genre = each.genreByte}));
    tags::frmTags& editor = open();
    EXPECT_EQ(editor.cboGenre->currentIndex(), each.position) << int{each.genreByte};
    delete &editor;
  }
}

TEST_F(TagEditorTest, ASaveKeepsTheGenreTheFileHoldsUntilTheUserChoosesOne) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  // A byte the list has no name for, such as 131, shows as the empty entry at position 0. Down
  // therefore goes to position 1, which is Blues, byte 0. Down and then Home chooses the empty
  // entry on purpose, and that is saved as 12, not as the old 131.
  enum class Choice { None, Down, DownThenHome, Home };
  const struct {
    const char* name;
    std::optional<std::uint8_t> genreByte;  // none: a file without a tag
    Choice choice;                          // the user's, with the keyboard on the genre list
    std::uint8_t saved;
  } cases[] = {
      {"0", 0, Choice::None, 0},
      {"12", 12, Choice::None, 12},
      {"125", 125, Choice::None, 125},
      {"126", 126, Choice::None, 126},
      {"130", 130, Choice::None, 130},
      {"131", 131, Choice::None, 131},
      {"147", 147, Choice::None, 147},
      {"200", 200, Choice::None, 200},
      {"254", 254, Choice::None, 254},
      {"255 (none)", 255, Choice::None, 255},
      {"no tag", std::nullopt, Choice::None, 12},
      {"131, Blues chosen", 131, Choice::Down, 0},
      {"131, the empty entry chosen", 131, Choice::DownThenHome, 12},
      {"Pop, cleared", 13, Choice::Home, 12},
      {"no tag, Blues chosen", std::nullopt, Choice::Down, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const QString song = folder_.file(QStringLiteral("song.mp3"));
    tags_test::writeBytes(song, each.genreByte ? tone + tags_test::rawId3v1({.title = "Song", .genre = *each.genreByte})
                                               : tone);
    // Opens the song, runs the given edits and saves. The title is edited in each case, so there
    // is a change to save even when the user leaves the genre alone.
    saveInEditor(song, [&](tags::frmTags& editor) {
      QTest::keyClicks(editor.txtTitle, QStringLiteral(" edited"));
      switch (each.choice) {
        case Choice::None: break;
        case Choice::Down: QTest::keyClick(editor.cboGenre, Qt::Key_Down); break;
        case Choice::DownThenHome:
          QTest::keyClick(editor.cboGenre, Qt::Key_Down);
          QTest::keyClick(editor.cboGenre, Qt::Key_Home);
          break;
        case Choice::Home: QTest::keyClick(editor.cboGenre, Qt::Key_Home); break;
      }
    });
    const QByteArray saved = tags_test::readBytes(song);
    // An ID3v1 tag is 128 bytes. The size shows that the old tag was replaced and not followed by
    // a second one, and that no lyrics block was added to a song without lyrics.
    ASSERT_EQ(saved.size(), tone.size() + 128);
    // The genre is the last byte of an ID3v1 tag, and the tag ends the file.
    EXPECT_EQ(static_cast<std::uint8_t>(saved.back()), each.saved);
    const tags_test::OutsideId3v1 read = tags_test::eyeD3Id3v1(song);
    // The blank in front of " edited" stays when it follows "Song", but is trimmed when the file
    // had no title and it would come first.
    EXPECT_EQ(read.title, each.genreByte ? QStringLiteral("Song edited") : QStringLiteral("edited"));
    if (each.saved < 192) {  // the genres eyeD3 knows
      EXPECT_EQ(read.genre, each.saved);
    }
  }
}

// The comment field of a tag holding comment and, when not 0, the ID3v1.1 track number, as the
// save writes it: filled up with spaces.
QByteArray savedComment(const QByteArray& comment, std::uint8_t track) {
  // ID3v1.1 keeps the track in the last two of the comment's 30 bytes, a zero and the number,
  // which leaves 28 for text. Track 0 means that there is none, and the comment then has all 30.
  return track != 0 ? tags_test::id3v11Comment(comment, track, ' ') : comment;
}

TEST_F(TagEditorTest, ATitleEditKeepsTheCommentAndTheId3v11TrackNumberOfTheFile) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  const QString song = folder_.file(QStringLiteral("song.mp3"));
  for (const tags_test::Id3v1Reading& reading : tags_test::id3v1Readings()) {
    SCOPED_TRACE(reading.name);
    tags_test::writeBytes(song, tone + tags_test::rawId3v1(reading.tag));
    saveInEditor(song, [](tags::frmTags& editor) { QTest::keyClicks(editor.txtTitle, QStringLiteral(" edited")); });

    const QString title = reading.title + QStringLiteral(" edited");
    const QByteArray saved = tags_test::readBytes(song);
    ASSERT_TRUE(saved.startsWith(tone));
    // Compares all 128 bytes of the tag, so a change in the padding or in a field that eyeD3 does
    // not report would show as well.
    EXPECT_EQ(saved.sliced(tone.size()),
              tags_test::rawId3v1(
                  {.title = title.toLatin1(), .comment = savedComment(reading.comment.toLatin1(), reading.track)}));
    const tags_test::OutsideId3v1 expected{.title = title, .comment = reading.comment, .genre = 0,
                                           .track = reading.track};
    // The second check goes through an outside reader: bytes that match the test's own tag builder
    // could still be wrong if that builder were.
    EXPECT_EQ(tags_test::eyeD3Id3v1(song), expected);
  }
}

TEST_F(TagEditorTest, ATypedCommentKeepsTheTrackNumberOfTheFileWhileItLeavesRoomForIt) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  const QString song = folder_.file(QStringLiteral("song.mp3"));
  // The border lies at 28 characters. With 28 the zero byte and the track still fit behind the
  // text. The 29th character takes the place of the zero byte, so the comment wins and the track
  // number goes.
  const struct {
    QByteArray typed;
    std::uint8_t track;  // as saved
  } cases[] = {
      {"Twenty-eight characters long", 7},
      {"Twenty-nine characters, long!", 0},
      {"A comment of 30 characters ok!", 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.typed.toStdString());
    tags_test::writeBytes(
        song, tone + tags_test::rawId3v1({.title = "Song", .comment = tags_test::id3v11Comment("my comment", 7)}));
    saveInEditor(song, [&](tags::frmTags& editor) {
      // Selects the old comment, so that the typed text replaces "my comment" instead of being
      // added to it.
      QTest::keyClick(editor.Txtcomment, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor.Txtcomment, QString::fromLatin1(each.typed));
    });

    const QByteArray saved = tags_test::readBytes(song);
    ASSERT_TRUE(saved.startsWith(tone));
    EXPECT_EQ(saved.sliced(tone.size()),
              tags_test::rawId3v1({.title = "Song", .comment = savedComment(each.typed, each.track)}));
    const tags_test::OutsideId3v1 expected{.title = QStringLiteral("Song"), .comment = QString::fromLatin1(each.typed),
                                           .genre = 0, .track = each.track};
    EXPECT_EQ(tags_test::eyeD3Id3v1(song), expected);
  }
}

TEST_F(TagEditorTest, TypingAndPastingEnableSaveAndReachTheFileMovingTheCaretDoesNot) {
  handOff(kCapturedLyrics);
  tags::frmTags& editor = open();
  QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
  // A hand-off file starts with Save enabled. It takes one save to switch the button off, and only
  // then can the keys below show whether they switch it on again.
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(messageTexts(*dialogs_).last(), QStringLiteral("Fatto!"));
  ASSERT_FALSE(editor.cmdApply->isEnabled());

  // Keys that move the caret or are mere modifiers change no text. A change flag set on each key
  // press would offer a save here.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Shift, Qt::Key_Control}) {
    QTest::keyClick(editor.txtTitle, key);
  }
  EXPECT_FALSE(editor.cmdApply->isEnabled());

  // A title pasted over the old one is what the file gets.
  QGuiApplication::clipboard()->setText(QStringLiteral("Little Star"));
  QTest::keyClick(editor.txtTitle, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor.txtTitle, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(editor.cmdApply->isEnabled());
  dialogs_->answerMessage();
  click(editor.cmdApply);
  EXPECT_EQ(tags_test::eyeD3Id3v1(editor.CurrentFile).title, QStringLiteral("Little Star"));
}

TEST_F(TagEditorTest, SaveWritesOneLyricsBlockAndOneTagAndDeliversTheFileToTheOutputName) {
  handOff(kCapturedLyrics);
  const QByteArray audio = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  tags::frmTags& editor = open();
  // The blanks around the title are trimmed by the save: the tag read back below holds Twinkle
  // alone.
  QTest::keyClicks(editor.txtTitle, QStringLiteral("  Twinkle  "));
  QTest::keyClicks(editor.txtArtist, QStringLiteral("Traditional"));
  QTest::keyClicks(editor.txtYear, QStringLiteral("1806"));
  // The list starts with the empty entry, so position 14 is genre byte 13, the value expected in
  // the tag below.
  editor.cboGenre->setCurrentIndex(14);  // Pop
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(messageTexts(*dialogs_), QStringList{QStringLiteral("Fatto!")});

  const QString mp3 = handOffPath(QStringLiteral("SYNCRO.MP3"));
  const QByteArray saved = tags_test::readBytes(mp3);
  const QByteArray lyrics = kLyricsInBox.toLatin1();
  // The lyrics field carries its length as five digits. The two lines are 24 and 20 bytes with
  // their breaks, so the block begins LYRICSBEGINLYR00044 and the text follows at once.
  const QByteArray block = "LYRICSBEGINLYR" + QByteArray::number(lyrics.size()).rightJustified(5, '0') + lyrics;
  // The file is the sound, the block, its closing part and the tag. The 15 bytes are the closing
  // part of Lyrics3 v2, a size of six digits and the nine characters LYRICS200; the 128 are the
  // ID3v1 tag.
  ASSERT_EQ(saved.size(), audio.size() + block.size() + 15 + 128);
  EXPECT_EQ(saved.left(audio.size()), audio);
  EXPECT_EQ(saved.mid(audio.size(), block.size()), block);
  // The song and its lyrics were handed over apart, and the save must join them once: a second
  // block or tag would count as 2 here.
  EXPECT_EQ(saved.count("LYRICSBEGIN"), 1);
  EXPECT_EQ(saved.count("TAG"), 1);
  // The output file is a byte for byte copy of the saved hand-off file, so the outside readers
  // below can be run on the output alone.
  EXPECT_EQ(tags_test::readBytes(converter_.output), saved);

  const tags_test::OutsideId3v1 expected{QStringLiteral("Twinkle"), QStringLiteral("Traditional"), QString(),
                                         QStringLiteral("1806"), QString(), 13};
  EXPECT_EQ(tags_test::eyeD3Id3v1(converter_.output), expected);
  // Two readers that know nothing of each other must agree on the tag, and the lyrics are read by
  // a third.
  EXPECT_EQ(tags_test::mutagenId3v1(converter_.output), expected);
  EXPECT_EQ(tags_test::id3infoLyrics(converter_.output),
            QStringLiteral("[00:01]Twinkle twinkle\n[00:02]Little star\n"));
  // With -t mpg123 decodes the whole file without playing it, so this tests that the sound is
  // still readable with the block and the tag behind it.
  testing_support::runTool(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-t"), converter_.output});
}

TEST_F(TagEditorTest, AFileBehindAnId3v2TagShowsTheMpegInformationOfItsAudioAndASaveKeepsTheTag) {
  const QByteArray audio = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  // Takes the size and the length out of the first line, because these two are compared on their
  // own, the length with some tolerance.
  const QRegularExpression sizeAndLength(QStringLiteral(R"(^<>Size:\[(.*)\]  <>Length:\[ (.*) \]$)"));
  tags::frmTags& editor = open();
  int count = 0;
  for (const tags_test::Id3v2Case& each : tags_test::id3v2Cases()) {
    SCOPED_TRACE(each.what);
    const QByteArray original = each.tag + audio;
    const QString path = folder_.file(QStringLiteral("song %1.mp3").arg(++count));
    tags_test::writeBytes(path, original);
    dialogs_->answerFile(path);
    clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);

    // The expected values come from outside programs that read the same file, so the editor's own
    // search for the first audio frame behind the tag is not checked against itself.
    const tags_test::ProbedStream stream = tags_test::ffprobeStream(path);
    const QString mode =
        tags_test::mutagenStream(path).jointStereo ? QStringLiteral("Joint Stereo") : QStringLiteral("Stereo");
    const QStringList lines = editor.lblMPEGInfo->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    const QRegularExpressionMatch first = sizeAndLength.match(lines[0]);
    ASSERT_TRUE(first.hasMatch()) << lines[0].toStdString();
    // Rounded to two decimals with no trailing zeros: 1572864 bytes would show as 1.5 MB. The size
    // counts the ID3v2 tag, whereas the length below must not take the tag for sound.
    EXPECT_EQ(first.captured(1), QStringLiteral("%1 MB").arg(std::round(original.size() * 100.0 / 1048576) / 100))
        << "the whole file's size";
    EXPECT_NEAR(tags_test::secondsOfLength(first.captured(2)), stream.seconds, 1.0);
    EXPECT_EQ(lines[1], QStringLiteral("<>MPEG 1.0 ") + stream.layer);
    EXPECT_EQ(lines[2], QStringLiteral("<>%1 Kbps %2 Hz %3").arg(stream.bitrateKbps).arg(stream.sampleRate).arg(mode));
    EXPECT_EQ(lines[3], QStringLiteral("<>CRCs:[No]"));  // lame writes no CRC unless asked

    QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
    dialogs_->answerMessage();
    click(editor.cmdApply);
    EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
    const QByteArray saved = tags_test::readBytes(path);
    // The save adds an ID3v1 tag at the end and nothing more, since the song has no lyrics. The
    // ID3v2 tag in front is neither rewritten nor brought up to the new title.
    ASSERT_EQ(saved.size(), original.size() + 128);
    EXPECT_EQ(saved.first(original.size()), original) << "the ID3v2 tag and the audio stay as they were";
    EXPECT_EQ(tags_test::eyeD3Id3v1(path).title, QStringLiteral("Twinkle"));
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

TEST_F(TagEditorTest, SaveThatCannotWriteIsReportedAndChangesNothing) {
  handOff(kCapturedLyrics);
  const QString mp3 = handOffPath(QStringLiteral("SYNCRO.MP3"));
  // A read-only hand-off file, and an output name whose folder cannot be written into.
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly);
    handOff(kCapturedLyrics);
    QFile::setPermissions(mp3, readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString blocker = folder_.file(QStringLiteral("not-a-folder"));
    tags_test::writeBytes(blocker, "x");
    // In the second round the output's folder is in truth an ordinary file, so nothing can be
    // created below it, while the hand-off file itself can be written.
    converter_.output = readOnly ? folder_.file(QStringLiteral("out.mp3")) : blocker + QStringLiteral("/out.mp3");
    const QByteArray before = tags_test::readBytes(mp3);
    tags::frmTags& editor = open();
    QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
    dialogs_->answerMessage();
    click(editor.cmdApply);
    ASSERT_EQ(dialogs_->messages().size(), 1U);
    EXPECT_NE(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
    // The style holds buttons and icon together. The mask leaves the icon, which must be the
    // exclamation mark of a failure.
    EXPECT_EQ(dialogs_->messages().back().style & forms::kIconMask, forms::vbExclamation);
    // Compared only in the read-only round. In the other one the hand-off file can be written and
    // the failure lies in the delivery, so its bytes are left out of the check.
    if (readOnly) {
      EXPECT_EQ(tags_test::readBytes(mp3), before);
    }
    EXPECT_FALSE(QFile::exists(converter_.output));
    delete &editor;
    // The next round writes its hand-off file under the same name and could not do so while the
    // file is read-only.
    QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    *dialogs_ = testing_support::ScriptedDialogs();
  }
}

TEST_F(TagEditorTest, SaveWritesTheTagOnlyIntoAFileThatStillHoldsTheSongShown) {
  const QByteArray song = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  // Another encoding gives other bytes, which is how the file of a later run differs from the song
  // the editor has loaded.
  const QByteArray otherSong = tags_test::encodedTone(tags_test::ToneEncoding::Vbr);
  const QString mp3 = handOffPath(QStringLiteral("SYNCRO.MP3"));
  const QString firstOutput = converter_.output;
  const QString laterOutput = folder_.file(QStringLiteral("Later.mp3"));
  enum class Tagged { HandOffAndItsOutput, FirstOutput, Nothing };
  // What a later conversion run has done by the time the song shown is saved.
  const struct {
    const char* laterRun;
    bool replacedHandOff;
    bool replacedFirstOutput;  // it chose the first run's name again
    Tagged tagged;
  } cases[] = {
      {"chose its output name", false, false, Tagged::HandOffAndItsOutput},
      {"encoded another song", true, false, Tagged::FirstOutput},
      {"encoded another song under the same name", true, true, Tagged::Nothing},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.laterRun);
    converter_.output = firstOutput;
    handOffMp3(song);
    tags_test::writeBytes(firstOutput, song);  // the run delivers the untagged song at once
    QFile::remove(laterOutput);
    tags::frmTags& editor = open();
    QTest::keyClicks(editor.txtTitle, QStringLiteral("First"));
    // The converter's output name changes after the song was loaded. The save must keep to the
    // name that belonged to the song at loading, so Later.mp3 must not appear in any of the cases.
    converter_.output = laterOutput;
    if (each.replacedHandOff) handOffMp3(otherSong);
    if (each.replacedFirstOutput) tags_test::writeBytes(firstOutput, otherSong);
    dialogs_->answerMessage();
    click(editor.cmdApply);

    EXPECT_FALSE(QFile::exists(laterOutput));
    switch (each.tagged) {
      case Tagged::HandOffAndItsOutput:
        EXPECT_EQ(messageTexts(*dialogs_), QStringList{QStringLiteral("Fatto!")});
        EXPECT_EQ(tags_test::eyeD3Id3v1(mp3).title, QStringLiteral("First"));
        EXPECT_EQ(tags_test::readBytes(firstOutput), tags_test::readBytes(mp3));
        break;
      case Tagged::FirstOutput:
        EXPECT_EQ(messageTexts(*dialogs_), QStringList{QStringLiteral("Fatto!")});
        EXPECT_EQ(tags_test::eyeD3Id3v1(firstOutput).title, QStringLiteral("First"));
        EXPECT_EQ(tags_test::readBytes(mp3), otherSong);
        // The hand-off file now belongs to another song, so the editor goes over to the delivered
        // file, and what follows works on that one.
        EXPECT_EQ(editor.CurrentFile, firstOutput);
        break;
      case Tagged::Nothing:
        ASSERT_EQ(dialogs_->messages().size(), 1U);
        EXPECT_TRUE(dialogs_->messages().back().text.contains(QStringLiteral("nothing was saved")));
        EXPECT_EQ(dialogs_->messages().back().style & forms::kIconMask, forms::vbExclamation);
        EXPECT_EQ(tags_test::readBytes(mp3), otherSong);
        EXPECT_EQ(tags_test::readBytes(firstOutput), otherSong);
        // The changes are still only in the window, so Save stays on offer.
        EXPECT_TRUE(editor.cmdApply->isEnabled());
        break;
    }
    delete &editor;
    *dialogs_ = testing_support::ScriptedDialogs();
  }
}

// The first two blocks share one window: No leaves it open with its files, and the second block
// answers Yes to the same question.
TEST_F(TagEditorTest, ExitAsksWhileChangesAreUnsavedAndDeletesOnlyDeliveredHandOffFiles) {
  const QString mp3 = handOffPath(QStringLiteral("SYNCRO.MP3"));
  const QString lrc = handOffPath(QStringLiteral("SYNCRO.LRC"));
  {  // unsaved: "No" keeps everything
    handOff(kCapturedLyrics);
    tags::frmTags& editor = open();
    dialogs_->answerMessage(forms::vbNo);
    editor.cmdOK->trigger();
    EXPECT_EQ(messageTexts(*dialogs_).last(), QStringLiteral("Exit ?"));
    EXPECT_TRUE(tags::LoadedTagEditor() != nullptr);
    EXPECT_TRUE(QFile::exists(mp3) && QFile::exists(lrc));
  }
  {  // unsaved, "Yes": the lyrics go, the MP3 the output name does not hold stays
    dialogs_->answerMessage(forms::vbYes);
    // The editor is fetched anew because the reference of the first block is out of scope. After
    // this trigger it is gone, and the checks below may use only the files and the converter.
    tags::LoadedTagEditor()->cmdOK->trigger();
    EXPECT_EQ(tags::LoadedTagEditor(), nullptr);
    EXPECT_FALSE(QFile::exists(lrc));
    // Nothing was saved, so the hand-off file is the only copy of the song and deleting it would
    // lose the recording. The lyrics file is removed all the same.
    EXPECT_TRUE(QFile::exists(mp3));
    // Leaving the editor gives the converter back to the user, once. The refused exit in the first
    // block must not have counted.
    EXPECT_EQ(converter_.enabledAgain, 1);
  }
  {  // saved and delivered: no question, both go
    handOff(kCapturedLyrics);
    tags::frmTags& editor = open();
    QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
    dialogs_->answerMessage();
    click(editor.cmdApply);
    // No answer is queued here: the save left no changes, so Exit closes without asking. The
    // output holds the saved song, which is why the hand-off MP3 may go too.
    editor.cmdOK->trigger();
    EXPECT_FALSE(QFile::exists(lrc));
    EXPECT_FALSE(QFile::exists(mp3));
    EXPECT_TRUE(QFile::exists(converter_.output));
  }
  {  // Cancel deletes nothing
    handOff(kCapturedLyrics);
    tags::frmTags& editor = open();
    // The song is unsaved, yet Cancel closes without a question and leaves both hand-off files
    // where they are.
    click(editor.cmdCancel);
    EXPECT_TRUE(QFile::exists(mp3) && QFile::exists(lrc));
  }
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

}  // namespace
