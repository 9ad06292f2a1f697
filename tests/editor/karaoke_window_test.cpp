// Opening a song writes its length into the karaoke words window, which that loads unseen.

#include "karaoke/frm_words_full_screen.h"
#include "tests/editor/editor_fixture.h"

#include <QPushButton>

namespace editor_testing {
namespace {

using KaraokeWindow = EditorTest;

TEST_F(KaraokeWindow, TheSongLengthLoadsItHiddenInModeTwo) {
  window();
  ASSERT_FALSE(karaoke::WordsFullScreenWindowExists()) << "the editor's start leaves it unloaded";
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 187.2));

  ASSERT_TRUE(karaoke::WordsFullScreenWindowExists());
  const karaoke::frmWordsFullScreen& words = karaoke::WordsFullScreenWindow();
  EXPECT_EQ(words.cmdPlayTotalScreen->text(), QStringLiteral("3:07"));
  EXPECT_FALSE(words.isVisible());
  EXPECT_EQ(words.geometry(), QRect(458, 167, 480, 360));
  EXPECT_EQ(karaoke::KaraokeWords().SizeMode, 2);
  EXPECT_EQ(karaoke::KaraokeWords().WordsWindowOpen, -1);
  EXPECT_TRUE(words.onTop());

  open(writeSongOfSeconds(QStringLiteral("short.mid"), 59.6));
  EXPECT_EQ(words.cmdPlayTotalScreen->text(), QStringLiteral("1:00")) << "the same window takes the next length";
}

}  // namespace
}  // namespace editor_testing
