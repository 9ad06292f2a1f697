// The tag editor's player and the MP3 player window never sound together.

#include "player/frm_mini.h"
#include "player/jukora.h"
#include "player/skin_picture.h"
#include "player/lyric_rows.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"
#include "tests/tags/tag_editor_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace player_test {
namespace {

// Sets up the MP3 player window beside the tag editor's fixture, so one test can drive both. Their
// states are read separately: PlayerIsPlaying on the player window, TagsPlayerState in mStart().
class TwoPlayersTest : public tags_test::TagEditorTest {
 protected:
  TwoPlayersTest() {
    makeMp3(handOffPath(QStringLiteral("Song.mp3")), 20);
    jukora_ = &player::JukoraWindow();
    jukora_->Fill_Play_List(folder_.path());
  }
  // Runs before the base fixture's destructor, so both player windows are gone when the base tears
  // down. Deleting null does nothing, so neither result needs a check.
  ~TwoPlayersTest() override {
    delete player::LoadedJukora();
    delete player::LoadedMiniPlayer();
  }

  void playInJukora() {
    QListWidget* list = jukora_->ListaRep;
    // An item view takes its clicks on the viewport, and visualItemRect gives viewport
    // coordinates, so both go together. The list needs at least one entry, or there is no row to
    // click.
    const QRect place = list->visualItemRect(list->item(list->count() - 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
  }

  player::Jukora* jukora_ = nullptr;
};

TEST_F(TwoPlayersTest, EachPlayerStopsTheOtherBeforeItPlays) {
  handOff({});
  tags::frmTags& editor = open();
  playUntil(0.5);
  playInJukora();
  EXPECT_EQ(jukora_->PlayerIsPlaying, tags::kPlaying);
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kStopped);
  EXPECT_FALSE(editor.TagMediaPosition);

  click(editor.cmdPlayer[3]);
  click(editor.cmdPlayer[1]);
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kPlaying);
  EXPECT_EQ(jukora_->PlayerIsPlaying, tags::kStopped);
  EXPECT_FALSE(jukora_->PlayerPos);
}

TEST_F(TwoPlayersTest, HidingThePlayerHidesTheTagEditorOnlyWhileItCountsOpen) {
  handOff({});
  tags::frmTags& editor = open();
  jukora_->show();
  ASSERT_TRUE(tags::mStart().TagsWindowOpen);
  const auto hideButton = [&] { QTest::mouseClick(jukora_->imgNormal[12], Qt::LeftButton, {}, {4, 4}); };

  // The flag is cleared by hand while the editor stays on screen, so only the flag can decide
  // whether the hide button takes the editor along.
  tags::mStart().TagsWindowOpen = false;
  hideButton();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(jukora_->isVisible());

  tags::mStart().TagsWindowOpen = true;
  jukora_->show();
  hideButton();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_FALSE(jukora_->isVisible());
}

TEST_F(TwoPlayersTest, InMiniModeTheTagEditorsTimeShowsInTheMiniPlayerAndItsLyricsFollow) {
  makeMp3(handOffPath(QStringLiteral("SYNCRO.MP3")), 40);
  tagMp3(handOffPath(QStringLiteral("SYNCRO.MP3")), {}, {}, QStringLiteral("[00:01]one\r[00:02]two\r[00:03]three"));
  tags::frmTags& editor = open();
  tags::mStart().MiniMode = true;
  player::frmMini& mini = player::MiniPlayer();
  playUntil(2);
  // The song lasts 40 seconds and has played to 2, so a countdown below 38 shows that the label is
  // moving. The minus sign is removed from a copy of the text.
  const auto shown = [&] { return player::clockSeconds(mini.lblTiempoT->text().remove(u'-')); };
  ASSERT_TRUE(waitFor([&] { return mini.lblTiempoT->text().startsWith(u'-') && shown() < 38; }));
  EXPECT_EQ(editor.lblTiempoT->text(), QStringLiteral("00:00"));
  mini.bolTimeAct = true;
  ASSERT_TRUE(waitFor([&] { return !mini.lblTiempoT->text().startsWith(u'-'); }));
  EXPECT_GE(shown(), 2);
  // The editor's own time label stays at "00:00" in mini mode; its lyrics still reach the last row.
  ASSERT_GE(editor.LyricsRef.size(), 2);
  // With an empty LyricsRef an index of 0 would already match, hence the size check first.
  EXPECT_TRUE(waitFor([&] { return editor.LyricIndex == editor.LyricsRef.size(); })) << editor.LyricIndex;
  click(editor.cmdPlayer[3]);
}

}  // namespace
}  // namespace player_test
