// The tag editor on the smallest screen: its controls keep their places and sizes whatever file it
// shows, the position thumb reaches the end of its track under a real mouse, and the lyrics view
// that Play opens leaves the controls used for time-stamping in sight and stays above the editor.

#include "common/elided_label.h"
#include "platform/audio/device_choice.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/support/menu_clicks.h"
#include "tests/support/widget_places.h"
#include "tests/tags/mp3_fixtures.h"
#include "tests/tags/tag_editor_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

using tags_test::TagEditorTest;
using testing_support::placesOf;

constexpr int kLastThumbLeft = 129;

class TagEditorLayout : public TagEditorTest {
 protected:
  TagEditorLayout() { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 1.0); }

  // A song whose full path is length characters long, in folders of words as deep as that takes.
  QString songAtPathOfLength(int length) const {
    QString folder = folder_.path();
    const QString name = QStringLiteral("/Karaoke night song.mp3");
    const QString words = QStringLiteral("Songs of the evening to stamp and tag ");
    while (folder.size() + name.size() < length) {
      folder += u'/' + words.left(std::min<qsizetype>(words.size(), length - name.size() - folder.size() - 1)).trimmed();
    }
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = folder + name;
    tags_test::writeBytes(path, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128));
    return path;
  }

  static void openThroughMenu(tags::frmTags& editor, testing_support::ScriptedDialogs& dialogs, const QString& path) {
    dialogs.answerFile(path);
    testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
    ASSERT_EQ(editor.CurrentFile, path);
    // The window lays itself out anew as the window system lets it, before the user sees it.
    QCoreApplication::processEvents();
  }

  // The mouse pressed, moved and released on the window at the places of control, as the
  // window system delivers them: the control on top at each point takes them.
  static QPoint inWindow(const QWidget& control, const QPoint& at) { return control.mapTo(control.window(), at); }
  static void clickThroughWindow(QWidget* control) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {}, inWindow(*control, control->rect().center()));
  }
};

QRect screenPlace(const QWidget& control) { return {control.mapToGlobal(QPoint(0, 0)), control.size()}; }

TEST_F(TagEditorLayout, ALongPathMovesNoControlAndThePositionThumbStillReachesTheTrackEnd) {
  const QString shortPath = folder_.file(QStringLiteral("short.mp3"));
  tags_test::writeBytes(shortPath, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128));
  const QString longPath = songAtPathOfLength(250);
  ASSERT_EQ(longPath.size(), 250);
  tags::frmTags& editor = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

  openThroughMenu(editor, *dialogs_, shortPath);
  const auto shortPlaces = placesOf(editor);
  testing_support::expectNoControlsOverlap(editor);
  openThroughMenu(editor, *dialogs_, longPath);
  EXPECT_EQ(placesOf(editor).size(), shortPlaces.size());
  testing_support::expectNoControlMoved(shortPlaces, editor);
  testing_support::expectNoControlsOverlap(editor);
  testing_support::expectEveryControlInside(editor);
  EXPECT_EQ(editor.lblfile->toolTip(), longPath);


  // Playing: the thumb is grabbed where it is shown and dragged past the end of the track.
  click(editor.cmdPlayer[1]);
  ASSERT_TRUE(waitFor([&] { return editor.positionThumb->x() > 1; }));
  const QPoint grip = inWindow(*editor.positionThumb, QPoint(4, 8));
  QWindow* window = editor.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, grip);
  const QPoint pastTheEnd = grip + QPoint(editor.picSliderRep->width(), 0);
  QTest::mouseMove(window, pastTheEnd);
  EXPECT_EQ(editor.positionThumb->x(), kLastThumbLeft);
  EXPECT_EQ(editor.lblTiempoT->text(), QStringLiteral("00:03"));
  QTest::mouseRelease(window, Qt::LeftButton, {}, pastTheEnd);
  ASSERT_TRUE(waitFor([&] { return editor.PlayStatus == tags::kStopped; }));  // sought to the end
  EXPECT_EQ(editor.positionThumb->x(), kLastThumbLeft);
}

TEST_F(TagEditorLayout, PlayOpensTheLyricsViewClearOfTheTimeStampingControlsAndAddKeepsItAboveTheEditor) {
  handOff("Twinkle\r\nLittle star\r\n");
  tags::frmTags& editor = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  clickThroughWindow(editor.cmdPlayer[1]);
  ASSERT_TRUE(tags::LyricsViewLoaded());
  tags::frmLyrics& view = tags::LyricsView(&editor);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  const QRect viewPlace = view.frameGeometry();
  EXPECT_TRUE(testing_support::testScreenArea().contains(viewPlace));
  const std::pair<const char*, const QWidget*> inSight[] = {
      {"lyrics box", editor.txtLyrics},      {"Add", editor.cmdAdd},           {"Undo", editor.cmdUndo},
      {"Play", editor.cmdPlayer[1]},         {"Pause", editor.cmdPlayer[2]},   {"Stop", editor.cmdPlayer[3]},
      {"position track", editor.picSliderRep}, {"elapsed time", editor.lblTiempoT}, {"duration", editor.lblDuracion}};
  for (const auto& [name, control] : inSight) EXPECT_FALSE(viewPlace.intersects(screenPlace(*control))) << name;
  // The smallest screen has no room beside the editor: the view lies over the ID3v1 fields.
  EXPECT_TRUE(viewPlace.intersects(screenPlace(*editor.id3Fields)));

  // Add pressed with the mouse while the song plays: the caret's line gets its stamp, and the
  // view stays open above the editor. The window system keeps a window above another when it
  // belongs to it as a tool window or a dialog (on X11 a plain window's owner is not passed on).
  clickThroughWindow(editor.cmdAdd);
  EXPECT_TRUE(editor.lyricsText().startsWith(QStringLiteral("[00:0"))) << editor.lyricsText().toStdString();
  EXPECT_TRUE(view.isVisible());
  ASSERT_NE(view.windowHandle(), nullptr);
  EXPECT_EQ(view.windowHandle()->transientParent(), editor.windowHandle());
  EXPECT_EQ(view.windowHandle()->type(), Qt::Tool);
  clickThroughWindow(editor.cmdPlayer[3]);
}

}  // namespace
