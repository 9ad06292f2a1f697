// Every window on the road from a song to a tagged MP3 opens wholly on a 1280 x 800 screen: the
// main window and the tag editor in the middle of the screen, the lyrics view beside the tag
// editor or over its ID3v1 fields, the help window over the main window that owns it and the
// About box, which has no owner, in the middle of the screen.

#include "dialogs/program_copies.h"
#include "tags/frm_lyrics.h"
#include "tags/frm_tags.h"
#include "tests/converter/render_window.h"
#include "tests/support/widget_places.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using testing_support::expectMenuBarEntryOpensCentredOn;
using testing_support::expectWhollyOnScreenCentredOn;
using testing_support::testScreenArea;

class WindowPlaces : public render_testing::RenderWindowTest {
 protected:
  ~WindowPlaces() override {
    if (dialogs::frmAbout* about = dialogs::loadedAbout()) about->close();
    if (dialogs::formp3* help = dialogs::loadedHelp()) help->close();
    delete tags::LoadedTagEditor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(WindowPlaces, EveryWindowOfTheConversionRoadOpensWhollyOnTheScreen) {
  sondrel::frmMidiTest& main = window();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  expectWhollyOnScreenCentredOn(main, testScreenArea());

  expectMenuBarEntryOpensCentredOn(main.menuBar(), main.Shelp, [] { return dialogs::loadedHelp(); }, main.frameGeometry());
  expectMenuBarEntryOpensCentredOn(main.menuBar(), main.Sabout, [] { return dialogs::loadedAbout(); }, testScreenArea());

  prepareSong(window_testing::notesSong(2));
  dialogs_->answerMessage(forms::vbYes).answerFile(folder_.file(QStringLiteral("song.mp3"))).answerMessage().answerMessage();
  QTest::mouseClick(main.cmdsave, Qt::LeftButton);
  tags::frmTags* editor = tags::LoadedTagEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  expectWhollyOnScreenCentredOn(*editor, testScreenArea());

  QTest::mouseClick(editor->cmdPlayer[1], Qt::LeftButton);
  ASSERT_TRUE(tags::LyricsViewLoaded());
  tags::frmLyrics& lyrics = tags::LyricsView(editor);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lyrics));
  EXPECT_TRUE(testScreenArea().contains(lyrics.frameGeometry()));
  QTest::mouseClick(editor->cmdPlayer[3], Qt::LeftButton);
}

}  // namespace
