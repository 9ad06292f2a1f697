// Save and Save As after a song was played and mixed: the file is written only where the user
// asked, "Done!" only after a write, and a failed save leaves the file as it was.

#include "tests/editor/editor_fixture.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace editor_testing {
namespace {

class Saving : public EditorTest {
 protected:
  partivo::frmMidiTest& openPlayAndStop() {
    partivo::frmMidiTest& form = window();
    original_ = testing_support::copyTestData(QStringLiteral("lindaamiga.mid"), folder_.path());
    open(original_);
    form.CmdPlay->click();
    form.cmdStop->click();
    return form;
  }

  static QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString original_;
};

TEST_F(Saving, SaveAsWritesTheSongUnderTheNewNameAndSaysDone) {
  partivo::frmMidiTest& form = openPlayAndStop();
  const QString copy = folder_.file(QStringLiteral("copy.mid"));
  dialogs_->answerFile(copy);
  dialogs_->answerMessage();
  form.CmdAs->click();

  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Done!"));
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Save"));
  EXPECT_EQ(dialogs_->fileRequests().back().title, QStringLiteral("Save MIDI File As"));
  EXPECT_EQ(dialogs_->fileRequests().back().flags, 2);
  const QString compare = QStringLiteral(
      "import sys, mido\n"
      "a, b = mido.MidiFile(sys.argv[1]), mido.MidiFile(sys.argv[2])\n"
      "print(all(list(x) == list(y) for x, y in zip(a.tracks, b.tracks)) and len(a.tracks) == len(b.tracks))\n");
  EXPECT_EQ(testing_support::runPython(compare, {original_, copy}).trimmed(), QByteArray("True"));
  EXPECT_FALSE(form.CmdAs->isEnabled()) << "until the next Stop";
}

TEST_F(Saving, ACancelledSaveAsWritesAndSaysNothing) {
  partivo::frmMidiTest& form = openPlayAndStop();
  dialogs_->cancelFile();
  form.CmdAs->click();
  EXPECT_TRUE(dialogs_->messages().empty());
  EXPECT_TRUE(form.CmdAs->isEnabled()) << "another name can still be chosen";
}

TEST_F(Saving, AFailedSaveSaysWhyAndLeavesTheFileAsItWas) {
  partivo::frmMidiTest& form = openPlayAndStop();
  const QByteArray before = contentsOf(original_);
  ASSERT_TRUE(QFile::setPermissions(original_, QFile::ReadOwner | QFile::ReadUser));
  dialogs_->answerMessage();
  form.CmdSave->click();
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("The MIDI file was not saved.")));
  EXPECT_NE(dialogs_->messages()[0].text, QStringLiteral("Done!"));
  EXPECT_EQ(contentsOf(original_), before);

  dialogs_->answerFile(QStringLiteral("/nonexistent-folder/copy.mid"));
  dialogs_->answerMessage();
  form.CmdAs->click();
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_TRUE(dialogs_->messages()[1].text.startsWith(QStringLiteral("The MIDI file was not saved.")));
  EXPECT_TRUE(form.CmdAs->isEnabled());
  EXPECT_EQ(form.Midifile1.FileName(), original_) << "the document keeps its own file";
}

}  // namespace
}  // namespace editor_testing
