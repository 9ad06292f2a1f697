// A karaoke song from the converter to a tagged MP3: the conversion run ends in the tag editor
// with the encoded file and the song's lyrics, the user stamps lines while it plays and saves,
// and the file at the chosen name carries the tag and the stamped lyrics.

#include "tags/frm_tags.h"
#include "tests/converter/render_window.h"
#include "tests/support/outside_tools.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

namespace {

using testing_support::runTool;

class TagEditorRun : public render_testing::RenderWindowTest {
 protected:
  ~TagEditorRun() override { delete tags::LoadedTagEditor(); }

  static void playUntil(tags::frmTags& editor, double seconds) {
    ASSERT_TRUE(waitFor([&] { return editor.TagMediaPosition && editor.TagMediaPosition->CurrentPosition() >= seconds; }));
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
  const QJsonObject tag = QJsonDocument::fromJson(testing_support::runPython(QStringLiteral(R"(
import sys, json, eyed3, eyed3.id3
eyed3.log.setLevel("ERROR")
print(json.dumps({"title": eyed3.load(sys.argv[1], tag_version=eyed3.id3.ID3_V1).tag.title}))
)"),
                                                                             {output}))
                              .object();
  EXPECT_EQ(tag[QStringLiteral("title")].toString(), QStringLiteral("Twinkle"));
  const QString report = QString::fromLatin1(runTool(QStringLiteral("id3info"), {output})).remove(u'\r');
  const QStringList lines = stamped.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(report.contains(lines[0])) << lines[0].toStdString();
  EXPECT_TRUE(report.contains(lines[1])) << lines[1].toStdString();
}

}  // namespace
