// The tag editor's player and the MP3 player window never sound together.

#include "player/frm_mini.h"
#include "player/jukora.h"
#include "tags/m_start.h"
#include "tests/player/player_fixture.h"
#include "tests/tags/tag_editor_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace player_test {
namespace {

class TwoPlayersTest : public tags_test::TagEditorTest {
 protected:
  TwoPlayersTest() {
    makeMp3(handOffPath(QStringLiteral("Song.mp3")), 20);
    jukora_ = &player::JukoraWindow();
    jukora_->Fill_Play_List(folder_.path());
  }
  ~TwoPlayersTest() override {
    delete player::LoadedJukora();
    delete player::LoadedMiniPlayer();
  }

  void playInJukora() {
    QListWidget* list = jukora_->ListaRep;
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

TEST_F(TwoPlayersTest, InMiniModeTheTagEditorsTimeShowsInTheMiniPlayer) {
  handOff({});
  open();
  tags::mStart().MiniMode = true;
  playUntil(1);
  player::frmMini& mini = *player::LoadedMiniPlayer();
  ASSERT_TRUE(waitFor([&] { return mini.lblTiempoT->text().startsWith(u'-'); }));
  mini.bolTimeAct = true;
  ASSERT_TRUE(waitFor([&] { return mini.lblTiempoT->text() == QStringLiteral("00:02"); }));
}

}  // namespace
}  // namespace player_test
