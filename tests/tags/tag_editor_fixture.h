#pragma once
// The tag editor as the converter shows it: hand-off files in a scratch folder, an output name,
// the scripted dialog service, and the silent device playing faster than real time.

#include "tags/frm_tags.h"
#include "tags/tag_editor_host.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_paths.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace tags_test {

class FakeConverter final : public tags::TagEditorHost {
 public:
  QString folder;
  QString output;
  int enabledAgain = 0;

  QString handOffFolder() const override { return folder; }
  QString mp3OutputName() const override { return output; }
  void enableAfterTagEditor() override { ++enabledAgain; }
};

class TagEditorTest : public testing::Test {
 protected:
  TagEditorTest();
  ~TagEditorTest() override;

  // Writes the hand-off MP3 (a tagless three-second tone unless bytes are given) and lyrics.
  void handOff(const QByteArray& lrc, const QString& lrcName = QStringLiteral("SYNCRO.LRC"));
  void handOffMp3(const QByteArray& bytes);
  // Shows the editor as the end of a conversion run does.
  tags::frmTags& open();
  QString handOffPath(const QString& name) const { return folder_.file(name); }

  // Shows the file at path in a fresh editor through its menu and open dialog, lets edit change it
  // as a user does, clicks Save and closes the editor again; the save must report "Fatto!".
  void saveInEditor(const QString& path, const std::function<void(tags::frmTags&)>& edit);
  // Runs the window's events until ready() holds; false when it does not within a minute.
  static bool waitFor(const std::function<bool()>& ready);
  // Clicks a button as a user does.
  static void click(QWidget* button);
  // Plays the shown file and waits until it has played at least seconds.
  void playUntil(double seconds);

  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
  FakeConverter converter_;
};

}  // namespace tags_test
