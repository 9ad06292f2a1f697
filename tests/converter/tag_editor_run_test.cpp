// A karaoke song from the converter to a tagged MP3: the conversion run ends in the tag editor
// with the encoded file and the song's lyrics, the user stamps lines while it plays and saves,
// and the file at the chosen name carries the tag and the stamped lyrics. Later runs hand their
// songs to the editor that is still open, and each song's tag goes into its own file.

#include "common/elided_label.h"
#include "tags/frm_tags.h"
#include "tests/converter/render_window.h"
#include "tests/support/outside_tools.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

#include <initializer_list>
#include <string>

namespace {

using testing_support::runTool;

// The title of the file's ID3v1 tag as eyeD3 reads it; "(no tag)" when there is none.
QString eyeD3Title(const QString& mp3) {
  const QJsonObject tag = QJsonDocument::fromJson(testing_support::runPython(QStringLiteral(R"py(
import sys, json, eyed3, eyed3.id3
eyed3.log.setLevel("ERROR")
tag = eyed3.load(sys.argv[1], tag_version=eyed3.id3.ID3_V1).tag
print(json.dumps({"title": tag.title if tag else "(no tag)"}))
)py"),
                                                                             {mp3}))
                              .object();
  return tag[QStringLiteral("title")].toString();
}

class TagEditorRun : public render_testing::RenderWindowTest {
 protected:
  ~TagEditorRun() override { delete tags::LoadedTagEditor(); }

  static void playUntil(tags::frmTags& editor, double seconds) {
    ASSERT_TRUE(waitFor([&] { return editor.TagMediaPosition && editor.TagMediaPosition->CurrentPosition() >= seconds; }));
  }

  // Opens a short song whose one lyric line is name, "song" and four "!", and converts it in
  // batch karaoke mode to output; the messages that follow the run's own are answered with
  // editorAnswers. The songs differ in their words only: their MP3 files have the same audio.
  void convertSong(const std::string& name, const QString& output, std::initializer_list<int> editorAnswers = {}) {
    testing_support::MidiFixture song = window_testing::notesSong(4);
    song.track().at(480).lyric("/" + name + " ").after(480).lyric("song");
    for (int mark = 0; mark < 4; ++mark) song.after(480).lyric("!");
    prepareFile(saveSong(song, QString::fromStdString(name) + QStringLiteral(".mid")));
    window().OptK[2]->setChecked(true);
    dialogs_->answerMessage(forms::vbYes).answerFile(output).answerMessage().answerMessage();
    for (const int answer : editorAnswers) dialogs_->answerMessage(answer);
    window().cmdsave_Click();
  }
};

TEST_F(TagEditorRun, BatchKaraokeSongEndsTaggedWithStampedLyricsAtTheChosenName) {
  prepareFile(testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path()));
  window().OptK[2]->setChecked(true);
  const QString output = folder_.file(QStringLiteral("Twinkle.mp3"));
  dialogs_->answerMessage(forms::vbYes).answerFile(output).answerMessage().answerMessage();
  window().cmdsave_Click();

  tags::frmTags* editor = tags::LoadedTagEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->CurrentFile.compare(handOffFile(QStringLiteral("SYNCRO.MP3")), Qt::CaseInsensitive), 0);
  EXPECT_TRUE(editor->lyricsText().startsWith(QStringLiteral("[00:02]TWINKLE, TWINKLE LITTLE STAR; \r\n")));
  const qsizetype tagsBefore = editor->lyricsText().count(u'[');

  QTest::keyClicks(editor->txtTitle, QStringLiteral("Twinkle"));
  QTest::mouseClick(editor->cmdPlayer[1], Qt::LeftButton);
  editor->txtLyrics->setTextCursor(QTextCursor(editor->txtLyrics->document()->firstBlock()));
  playUntil(*editor, 1.0);
  QTest::mouseClick(editor->cmdAdd, Qt::LeftButton);
  playUntil(*editor, 3.0);
  QTest::mouseClick(editor->cmdAdd, Qt::LeftButton);
  QTest::mouseClick(editor->cmdPlayer[3], Qt::LeftButton);
  const QString stamped = editor->lyricsText();
  EXPECT_EQ(stamped.count(u'['), tagsBefore + 2);
  dialogs_->answerMessage();
  QTest::mouseClick(editor->cmdApply, Qt::LeftButton);
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));

  runTool(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-t"), output});
  EXPECT_EQ(eyeD3Title(output), QStringLiteral("Twinkle"));
  const QString report = QString::fromLatin1(runTool(QStringLiteral("id3info"), {output})).remove(u'\r');
  const QStringList lines = stamped.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(report.contains(lines[0])) << lines[0].toStdString();
  EXPECT_TRUE(report.contains(lines[1])) << lines[1].toStdString();
}

TEST_F(TagEditorRun, EachRunShowsItsOwnSongInTheOpenEditorAndEachTagGoesIntoItsOwnFile) {
  const QString first = folder_.file(QStringLiteral("First.mp3"));
  const QString second = folder_.file(QStringLiteral("Second.mp3"));
  const QString third = folder_.file(QStringLiteral("Third.mp3"));
  const QString question = QStringLiteral("Save them before the new song is shown?");
  convertSong("First", first);
  tags::frmTags* editor = tags::LoadedTagEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor->txtTitle, QStringLiteral("First"));

  // The second run: the first song's changes are dropped.
  convertSong("Second", second, {forms::vbNo});
  ASSERT_EQ(tags::LoadedTagEditor(), editor);
  EXPECT_TRUE(dialogs_->messages().back().text.endsWith(question));
  EXPECT_TRUE(dialogs_->messages().back().text.contains(first));
  EXPECT_EQ(editor->lblfile->text(), second);
  EXPECT_TRUE(editor->lyricsText().contains(QStringLiteral("SECOND SONG"))) << editor->lyricsText().toStdString();
  EXPECT_TRUE(editor->txtTitle->text().isEmpty());
  QTest::keyClicks(editor->txtTitle, QStringLiteral("Second"));

  // The third run: the second song is saved first, into its own file.
  convertSong("Third", third, {forms::vbYes, forms::vbOK});
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  EXPECT_EQ(editor->lblfile->text(), third);
  EXPECT_TRUE(editor->lyricsText().contains(QStringLiteral("THIRD SONG"))) << editor->lyricsText().toStdString();
  QTest::keyClicks(editor->txtTitle, QStringLiteral("Third"));
  dialogs_->answerMessage();
  QTest::mouseClick(editor->cmdApply, Qt::LeftButton);
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  EXPECT_TRUE(dialogs_->allAnswersUsed());

  EXPECT_EQ(eyeD3Title(first), QStringLiteral("(no tag)"));
  EXPECT_EQ(eyeD3Title(second), QStringLiteral("Second"));
  EXPECT_EQ(eyeD3Title(third), QStringLiteral("Third"));
  EXPECT_EQ(eyeD3Title(handOffFile(QStringLiteral("SYNCRO.MP3"))), QStringLiteral("Third"));
}

}  // namespace
