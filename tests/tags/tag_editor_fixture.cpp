/*
 * Drives the tag editor as a user would, with a fake converter as its host and scripted answers
 * for its dialogs. A test writes the hand-off files, opens the editor and then clicks in it.
 * playUntil() needs an editor that is already open.
 */
#include "tests/tags/tag_editor_fixture.h"

#include "platform/audio/device_choice.h"
#include "tests/support/menu_clicks.h"
#include "tests/tags/mp3_fixtures.h"

#include <QPushButton>
#include <QTest>

namespace tags_test {

TagEditorTest::TagEditorTest() {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 10.0);
  converter_.folder = folder_.path();
  converter_.output = folder_.file(QStringLiteral("Twinkle.mp3"));
}

TagEditorTest::~TagEditorTest() {
  // Goes before converter_, which the editor was given; null when none is open.
  delete tags::LoadedTagEditor();
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
}

void TagEditorTest::handOffMp3(const QByteArray& bytes) { writeBytes(handOffPath(QStringLiteral("SYNCRO.MP3")), bytes); }

void TagEditorTest::handOff(const QByteArray& lrc, const QString& lrcName) {
  handOffMp3(encodedTone(ToneEncoding::Cbr128));
  // A null lrc means no lyrics file; an empty one still writes a file.
  if (!lrc.isNull()) writeBytes(handOffPath(lrcName), lrc);
}

tags::frmTags& TagEditorTest::open() {
  tags::ShowTagEditor(&converter_, nullptr);
  return *tags::LoadedTagEditor();
}

void TagEditorTest::saveInEditor(const QString& path, const std::function<void(tags::frmTags&)>& edit) {
  tags::frmTags& editor = open();
  // Answers are queued before the click that opens the dialog.
  dialogs_->answerFile(path);
  testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  edit(editor);
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_FALSE(dialogs_->messages().empty());
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  EXPECT_TRUE(dialogs_->allAnswersUsed());
  // Closes the editor, then drops the recorded messages so the next save starts afresh.
  delete &editor;
  *dialogs_ = testing_support::ScriptedDialogs();
}

bool TagEditorTest::waitFor(const std::function<bool()>& ready) { return QTest::qWaitFor(ready, 60000); }

void TagEditorTest::click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

void TagEditorTest::playUntil(double seconds) {
  tags::frmTags& editor = *tags::LoadedTagEditor();
  click(editor.cmdPlayer[1]);
  ASSERT_TRUE(editor.TagMediaPosition);
  // Checked again on each round, as running events may clear the position.
  ASSERT_TRUE(waitFor([&] { return editor.TagMediaPosition && editor.TagMediaPosition->CurrentPosition() >= seconds; }));
}

}  // namespace tags_test
