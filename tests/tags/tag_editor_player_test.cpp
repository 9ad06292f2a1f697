// The tag editor's player and the time-stamping it drives: Add and Undo, the lyric sync and the
// lyrics view it moves, the position and volume thumbs, the end of the file, and a tag write
// while the player plays.

#include "platform/audio/device_choice.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tests/support/menu_clicks.h"
#include "tests/tags/mp3_fixtures.h"
#include "tests/tags/outside_tools.h"
#include "tests/tags/tag_editor_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

using tags_test::TagEditorTest;

// Adds the steps these tests share: a player paused at a known second, a caret on a chosen line,
// and a thumb drag cut into press and release so that a test can look at the editor while the
// button is still down.
class TagPlayerTest : public TagEditorTest {
 protected:
  // The hand-off file shown with lyrics, played and paused at exactly seconds.
  tags::frmTags& pausedAt(double seconds, const QByteArray& lrc) {
    // The hand-off file must lie ready before open(), which loads it. The position is set only
    // once the player is paused, so no playing time adds to it and a stamp comes out exact: 2.0
    // gives [00:02].
    handOff(lrc);
    tags::frmTags& editor = open();
    playUntil(0.1);
    click(editor.cmdPlayer[2]);
    EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kPaused);
    EXPECT_TRUE(editor.TagMediaPosition->CurrentPosition(seconds));
    return editor;
  }

  static void caretToLine(tags::frmTags& editor, int line) {
    QTextCursor caret(editor.txtLyrics->document()->findBlockByNumber(line));
    editor.txtLyrics->setTextCursor(caret);
  }

  // Drags the position thumb with the mouse by dx pixels; the button stays down.
  static void pressAndMoveThumb(tags::frmTags& editor, int dx) {
    // Both points are in the thumb's own coordinates. The move is worked out before the thumb has
    // shifted, so grip plus dx asks for a shift of exactly dx, whatever point of the thumb is
    // gripped.
    const QPoint grip(4, 8);
    QTest::mousePress(editor.positionThumb, Qt::LeftButton, {}, grip);
    QTest::mouseMove(editor.positionThumb, grip + QPoint(dx, 0));
  }
  // The thumb has followed the pointer by now, so the grip point in the thumb's coordinates is
  // again where the pointer stands, and the release adds no further movement.
  static void releaseThumb(tags::frmTags& editor) {
    QTest::mouseRelease(editor.positionThumb, Qt::LeftButton, {}, QPoint(4, 8));
  }
};

// How a line of the lyrics view looks.
struct LineLook {
  QColor colour;
  bool bold = false;
  bool operator==(const LineLook&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LineLook. A
// failed comparison then prints a colour such as #ff0000 bold instead of raw bytes.
void PrintTo(const LineLook& look, std::ostream* out) {
  *out << look.colour.name().toStdString() << (look.bold ? " bold" : "");
}

// Reads the label's palette and font, so a look set in another way, such as by a style sheet,
// would not be seen here.
LineLook lookOf(const tags::frmLyrics& view, int line) {
  const QLabel* label = view.lblLyrics.at(static_cast<std::size_t>(line));
  return {label->palette().color(QPalette::WindowText), label->font().bold()};
}

// The looks of a line against FocusLine as the song moves forward: the focus line itself, the
// lines below it and the lines above it. Bold belongs to the focus line alone, which lets a test
// tell the current line by its weight.
const LineLook kCurrentLine{QColor(255, 0, 0), true};
const LineLook kLineToCome{QColor(0, 0, 255), false};
const LineLook kPassedLine{QColor(128, 128, 255), false};

// Undo works from the newest stamp back to the oldest. Each click on Add stamps the caret's line
// with the paused second and moves the caret on, so two clicks stamp two lines without a caret
// move by the test.
TEST_F(TagPlayerTest, AddStampsTheCaretLineAndUndoTakesOnlyThatStampOut) {
  tags::frmTags& editor = pausedAt(2.0, "Twinkle\r\nLittle star\r\n");
  const QString original = editor.lyricsText();
  caretToLine(editor, 0);
  click(editor.cmdAdd);
  EXPECT_EQ(editor.lyricsText(), QStringLiteral("[00:02]Twinkle\r\nLittle star\r\n"));
  EXPECT_EQ(editor.txtLyrics->textCursor().blockNumber(), 1);  // on to the next line with text
  EXPECT_TRUE(editor.cmdUndo->isEnabled());
  click(editor.cmdAdd);  // the caret's line now: the second
  EXPECT_EQ(editor.lyricsText(), QStringLiteral("[00:02]Twinkle\r\n[00:02]Little star\r\n"));
  EXPECT_EQ(editor.txtLyrics->textCursor().position(), 0);  // no later line with text

  // Text typed in front of the stamps moves them; Undo finds each where it now is.
  QTest::keyClicks(editor.txtLyrics, QStringLiteral("Intro "));
  // Typing went in at position 0, where the last Add left the caret. The six characters of "Intro
  // " shift the second stamp from position 15 to 21 and the first from 0 to 6, so positions
  // remembered as plain numbers would cut into the words.
  click(editor.cmdUndo);
  EXPECT_EQ(editor.lyricsText(), QStringLiteral("Intro [00:02]Twinkle\r\nLittle star\r\n"));
  click(editor.cmdUndo);
  EXPECT_EQ(editor.lyricsText(), QStringLiteral("Intro ") + original);
  EXPECT_FALSE(editor.cmdUndo->isEnabled());
}

TEST_F(TagPlayerTest, UndoLeavesAStampTheUserHasChanged) {
  tags::frmTags& editor = pausedAt(1.0, "Twinkle\r\n");
  caretToLine(editor, 0);
  click(editor.cmdAdd);
  QTextCursor inside(editor.txtLyrics->document());
  inside.setPosition(5);  // behind "[00:0"
  editor.txtLyrics->setTextCursor(inside);
  // Removes the 0 in front of the caret, so [00:01] becomes [00:1]. The text at the stamp's place
  // is then no longer what Add wrote, and Undo must not take out the user's own edit.
  QTest::keyClick(editor.txtLyrics, Qt::Key_Backspace);
  click(editor.cmdUndo);
  EXPECT_EQ(editor.lyricsText(), QStringLiteral("[00:1]Twinkle\r\n"));
}

// Time tags on one line stay in ascending order: 2.0 goes between 00:01 and 00:03. A time already
// there is added a second time, and a line that opens with a bracket that is no time, such as
// [Chorus], gets no stamp.
TEST_F(TagPlayerTest, AddPlacesTheStampAmongTheLineTags) {
  const struct {
    const char* line;
    double at;
    const char* result;
  } cases[] = {
      {"[00:01][00:03]Hi\r\n", 2.0, "[00:01][00:02][00:03]Hi\r\n"},
      {"[00:02]Hi\r\n", 2.0, "[00:02][00:02]Hi\r\n"},
      {"[Chorus]Hi\r\n", 2.0, "[Chorus]Hi\r\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.line);
    tags::frmTags& editor = pausedAt(each.at, each.line);
    caretToLine(editor, 0);
    click(editor.cmdAdd);
    EXPECT_EQ(editor.lyricsText(), QString::fromLatin1(each.result));
    // Each case gets an editor of its own, so that no text, stamp or player state passes on to the
    // next one.
    delete &editor;
  }
}

// LyricIndex is the row that comes next and FocusLine the row lit, one less. A row is lit once the
// time is past its stamp: 00:15 leaves row 0 lit, 00:16 lights row 1. The first row is lit even at
// 00:05, before its own stamp.
TEST_F(TagPlayerTest, LyricSyncHighlightsTheRowOfTheElapsedTime) {
  handOff("[00:12]One\r\n[00:15]Two\r\n[00:20]Three\r\n");
  tags::frmTags& editor = open();
  // Fills LyricsRef from the file without starting the player, so no timer tick can move the index
  // between the steps below.
  editor.Load_File_Tags();
  ASSERT_EQ(editor.LyricsRef.size(), 3);
  tags::frmLyrics& view = tags::LyricsView(&editor);
  const struct {
    const char* time;
    int lyricIndex;
    int focusLine;
  } steps[] = {{"00:13", 1, 0}, {"00:15", 1, 0}, {"00:16", 2, 1}, {"00:05", 1, 0},
               {"00:21", 3, 2}, {"00:05", 3, 2}};  // the last row once reached stays
  // The order of the steps matters, since each starts from the index the one before left. The same
  // 00:05 steps back from row 1 to row 0 in the fourth step, but changes nothing in the sixth,
  // where the last row has been reached.
  for (const auto& step : steps) {
    editor.Sync_Lyrics_Focus(QLatin1String(step.time));
    EXPECT_EQ(editor.LyricIndex, step.lyricIndex) << step.time;
    EXPECT_EQ(view.FocusLine, step.focusLine) << step.time;
  }
}

TEST_F(TagPlayerTest, LyricsViewOfASecondFileFollowsThatFilesRowsOnly) {
  handOff("[00:00]First song\r\n[00:01]Its second line\r\n");
  tags::frmTags& editor = open();
  // The first song has to play for a while so that the view is filled with its rows before the
  // second file is opened.
  playUntil(0.5);
  const QString second = folder_.file(QStringLiteral("second.mp3"));
  tags_test::writeBytes(second, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128));
  tags_test::writeBytes(folder_.file(QStringLiteral("second.lrc")), "[00:01]Early\r\n[00:08]Late\r\n");
  dialogs_->answerFile(second);
  testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  ASSERT_EQ(editor.CurrentFile, second);

  // Played to its end (00:03): the line of 00:01 is on, the one of 00:08 still to come.
  click(editor.cmdPlayer[1]);
  ASSERT_TRUE(waitFor([&] { return editor.PlayStatus == tags::kStopped; }));
  // A row is the time, four spaces and the text. The file's time tags have been turned into this
  // form, which the lyrics view splits again for its labels.
  EXPECT_EQ(editor.LyricsRef, (QStringList{QStringLiteral("00:01    Early"), QStringLiteral("00:08    Late")}));
  const tags::frmLyrics& view = tags::LyricsView(&editor);
  ASSERT_EQ(view.LineCount, 2);
  EXPECT_EQ(view.FocusLine, 0);
  // Both songs have two lines, so the line count alone could not tell them apart. The text shows
  // that the rows of the second file have replaced those of the first.
  EXPECT_EQ(view.lblLyrics[0]->text(), QStringLiteral("Early"));
  EXPECT_EQ(lookOf(view, 0), kCurrentLine);
  EXPECT_EQ(lookOf(view, 1), kLineToCome);
}

// What the lyrics view shows: its notice and its lines.
struct ViewShows {
  QString notice;
  QStringList lines;
  bool operator==(const ViewShows&) const = default;
};

// Quotes the notice and joins the lines with a bar, so that an empty notice or an empty list can
// be seen in a failure message.
void PrintTo(const ViewShows& shows, std::ostream* out) {
  *out << '"' << shows.notice.toStdString() << "\" over \"" << shows.lines.join(u'|').toStdString() << '"';
}

// Stops at LineCount and not at the number of labels, because labels of a longer earlier list stay
// in lblLyrics, hidden, with their old text.
ViewShows shownBy(const tags::frmLyrics& view) {
  QStringList lines;
  for (int line = 0; line < view.LineCount; ++line) lines << view.lblLyrics.at(static_cast<std::size_t>(line))->text();
  return {view.Lblyr->text(), lines};
}

const QString kNoLyrics = QStringLiteral("No lyrics found!");

// The notice needs both conditions: no lyrics in the file and no lines in the view. Lyrics without
// times give an empty view with no notice, because the file does have lyrics, though none that can
// follow the song.
TEST_F(TagPlayerTest, LyricsViewSaysNoLyricsFoundOnlyWhenTheFileHasNoneAndNoLinesAreShown) {
  const QByteArray tone = tags_test::encodedTone(tags_test::ToneEncoding::Cbr128);
  const QByteArray timed = "[00:01]One\r\n[00:02]Two\r\n";
  const struct {
    const char* name;
    QByteArray song;
    QByteArray companion;  // song.lrc; none when empty
    ViewShows shows;
  } cases[] = {
      {"no lyrics", tone, {}, {kNoLyrics, {}}},
      {"Lyrics3 lines", tone + tags_test::rawLyrics3Block({{"LYR", timed}}) + tags_test::rawId3v1({.title = "T"}), {},
       {QString(), {QStringLiteral("One"), QStringLiteral("Two")}}},
      {"Lyrics3 text without times",
       tone + tags_test::rawLyrics3Block({{"LYR", "One\r\nTwo\r\n"}}) + tags_test::rawId3v1({.title = "T"}), {},
       {QString(), {}}},
      {"companion lines", tone, timed, {QString(), {QStringLiteral("One"), QStringLiteral("Two")}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const QString song = folder_.file(QStringLiteral("song.mp3"));
    const QString companion = folder_.file(QStringLiteral("song.lrc"));
    tags_test::writeBytes(song, each.song);
    // The song keeps its name from case to case, so a companion file left by an earlier case would
    // be taken for this one's.
    QFile::remove(companion);
    if (!each.companion.isEmpty()) tags_test::writeBytes(companion, each.companion);
    tags::frmTags& editor = open();
    dialogs_->answerFile(song);
    testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
    // Playing is what loads the lyrics view, so the view is read only after this click.
    click(editor.cmdPlayer[1]);
    ASSERT_TRUE(tags::LyricsViewLoaded());
    EXPECT_EQ(shownBy(tags::LyricsView(&editor)), each.shows);
    click(editor.cmdPlayer[3]);
    delete &editor;
  }
}

// The view shows what the file holds and not what stands in the text box. Typed lyrics therefore
// stay unseen until a save, and deleted ones go from the view after the next save and play.
TEST_F(TagPlayerTest, AfterASaveTheLyricsViewShowsTheLinesTheFileNowHoldsOrSaysItHasNone) {
  // Real time, so that the song is paused long before its end.
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 1.0);
  const QString song = folder_.file(QStringLiteral("song.mp3"));
  tags_test::writeBytes(song, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128));
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
  for (const QString& line : {QStringLiteral("Twinkle twinkle"), QStringLiteral("When the blazing sun")}) {
    QTest::keyClicks(editor.txtLyrics, line);
    QTest::keyClick(editor.txtLyrics, Qt::Key_Return);
  }

  // Played before the save: the file has no lyrics yet.
  click(editor.cmdPlayer[1]);
  EXPECT_EQ(shownBy(tags::LyricsView(&editor)), (ViewShows{kNoLyrics, {}}));
  click(editor.cmdPlayer[2]);
  ASSERT_EQ(tags::mStart().TagsPlayerState, tags::kPaused);
  // The caret stands behind the last typed line. Ctrl+Home takes it to the first, so that the two
  // clicks on Add stamp both lines from the top. The song was paused within its first second, so
  // both get [00:00].
  QTest::keyClick(editor.txtLyrics, Qt::Key_Home, Qt::ControlModifier);
  click(editor.cmdAdd);
  click(editor.cmdAdd);
  ASSERT_EQ(editor.lyricsText(), QStringLiteral("[00:00]Twinkle twinkle\r\n[00:00]When the blazing sun\r\n"));
  click(editor.cmdPlayer[3]);
  // The answer is queued before the click, because the save shows its message, and takes the
  // scripted answer, while the click is still being handled.
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));

  click(editor.cmdPlayer[1]);
  EXPECT_EQ(shownBy(tags::LyricsView(&editor)),
            (ViewShows{QString(), {QStringLiteral("Twinkle twinkle"), QStringLiteral("When the blazing sun")}}));
  click(editor.cmdPlayer[3]);

  // The lyrics taken out of the box, and so out of the file.
  QTest::keyClick(editor.txtLyrics, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor.txtLyrics, Qt::Key_Delete);
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  // Asks an outside program whether the lyrics are gone from the file, so that the empty view
  // below cannot come from the view alone.
  ASSERT_TRUE(tags_test::id3infoLyrics(song).isEmpty());
  click(editor.cmdPlayer[1]);
  EXPECT_EQ(shownBy(tags::LyricsView(&editor)), (ViewShows{kNoLyrics, {}}));
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

TEST_F(TagPlayerTest, ThreeLinesStampedWithoutALineBreakAfterTheLastAllShowOnceSavedAndTheThirdIsReached) {
  const QString song = folder_.file(QStringLiteral("song.mp3"));
  tags_test::writeBytes(song, tags_test::encodedTone(tags_test::ToneEncoding::Cbr128, 10));
  tags::frmTags& editor = open();
  dialogs_->answerFile(song);
  testing_support::clickMenuItem(editor.menuBar(), editor.btnParcourTx, editor.btnParcourSon);
  QTest::keyClicks(editor.txtTitle, QStringLiteral("Three lines"));
  QTest::keyClicks(editor.txtLyrics, QStringLiteral("Alpha line one"));
  QTest::keyClick(editor.txtLyrics, Qt::Key_Return);
  QTest::keyClicks(editor.txtLyrics, QStringLiteral("Beta line two"));
  QTest::keyClick(editor.txtLyrics, Qt::Key_Return);
  // No Return follows the third line, so the lyrics end without a line break. A reader that takes
  // a line only at its break would lose this one.
  QTest::keyClicks(editor.txtLyrics, QStringLiteral("Gamma line three"));

  // Each line stamped as the paused song stands at its second.
  click(editor.cmdPlayer[1]);
  click(editor.cmdPlayer[2]);
  ASSERT_EQ(tags::mStart().TagsPlayerState, tags::kPaused);
  QTest::keyClick(editor.txtLyrics, Qt::Key_Home, Qt::ControlModifier);
  // Setting the position of the paused player gives each line its own second. Add moves the caret
  // on after each stamp, so the three rounds take the three lines in turn.
  for (const double second : {1.0, 2.0, 3.0}) {
    ASSERT_TRUE(editor.TagMediaPosition->CurrentPosition(second));
    click(editor.cmdAdd);
  }
  ASSERT_EQ(editor.lyricsText(),
            QStringLiteral("[00:01]Alpha line one\r\n[00:02]Beta line two\r\n[00:03]Gamma line three"));
  click(editor.cmdPlayer[3]);
  dialogs_->answerMessage();
  click(editor.cmdApply);
  ASSERT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  EXPECT_EQ(tags_test::id3infoLyrics(song),
            QStringLiteral("[00:01]Alpha line one\n[00:02]Beta line two\n[00:03]Gamma line three"));

  click(editor.cmdPlayer[1]);
  const tags::frmLyrics& view = tags::LyricsView(&editor);
  ASSERT_EQ(shownBy(view), (ViewShows{QString(), {QStringLiteral("Alpha line one"), QStringLiteral("Beta line two"),
                                                  QStringLiteral("Gamma line three")}}));
  // The highlight passes to a line once the elapsed time is past the line's stamp.
  QString reachedAt;
  // The time label is copied in the same poll that sees the focus change. The song plays on, so a
  // label read after the wait could already show a later time.
  ASSERT_TRUE(waitFor([&] {
    if (view.FocusLine == 2) reachedAt = editor.lblTiempoT->text();
    return view.FocusLine == 2;
  }));
  // Comparing the texts compares the times, because both are minutes and seconds of fixed width.
  // It must be greater and not equal: at 00:03 itself the second line is still lit.
  EXPECT_GT(reachedAt, QStringLiteral("00:03"));
  EXPECT_EQ(lookOf(view, 0), kPassedLine);
  EXPECT_EQ(lookOf(view, 1), kPassedLine);
  EXPECT_EQ(lookOf(view, 2), kCurrentLine);
  EXPECT_TRUE(dialogs_->allAnswersUsed());
}

TEST_F(TagPlayerTest, LyricsViewColoursTheLinesTurnsThePageAndStepsBackWhenTheThumbSeeksBack) {
  // Real time, so that the player is paused well before the end of its three seconds.
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 1.0);
  QByteArray lrc;
  for (int line = 0; line < 10; ++line) lrc += "[00:00]Line " + QByteArray::number(line) + "\r\n";
  handOff(lrc + "[00:01]Line 10\r\n[00:05]Line 11\r\n");
  tags::frmTags& editor = open();
  click(editor.cmdPlayer[1]);
  const tags::frmLyrics& view = tags::LyricsView(&editor);
  ASSERT_EQ(view.LineCount, 12);
  EXPECT_EQ(lookOf(view, 0), kCurrentLine);
  for (int line = 1; line < 12; ++line) EXPECT_EQ(lookOf(view, line), kLineToCome) << line;

  // At 00:02 the tenth step forward reaches line 10 and turns the page: line 10 stands on top.
  ASSERT_TRUE(waitFor([&] { return view.FocusLine == 10; }));
  click(editor.cmdPlayer[2]);
  ASSERT_EQ(tags::mStart().TagsPlayerState, tags::kPaused);
  for (int line = 0; line < 10; ++line) EXPECT_EQ(lookOf(view, line), kPassedLine) << line;
  EXPECT_EQ(lookOf(view, 10), kCurrentLine);
  EXPECT_EQ(lookOf(view, 11), kLineToCome);
  const int pageTop = -view.lblLyrics[10]->y();
  EXPECT_EQ(pageTop, -10 * view.lblLyrics[0]->height());
  EXPECT_EQ(view.picLyrics->y(), pageTop);

  // The thumb dragged back to the start seeks there and plays on: one step back, same page.
  pressAndMoveThumb(editor, -editor.positionThumb->x());
  EXPECT_EQ(editor.positionThumb->x(), 0);
  EXPECT_EQ(editor.lblTiempoT->text(), QStringLiteral("00:00"));
  releaseThumb(editor);
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kPlaying);
  EXPECT_LT(editor.TagMediaPosition->CurrentPosition(), 1.0);
  ASSERT_TRUE(waitFor([&] { return view.FocusLine == 9; }));
  EXPECT_EQ(view.picLyrics->y(), pageTop);
  EXPECT_TRUE(lookOf(view, 9).bold);
  EXPECT_FALSE(lookOf(view, 10).bold);
}

TEST_F(TagPlayerTest, DraggingThePositionThumbShowsItsTimeWhileTheSongPlaysOnAndSeeksOnRelease) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, 1.0);
  handOff(QByteArray());
  tags::frmTags& editor = open();
  playUntil(0.2);
  // The drag below must start from a thumb that the timer really moves, otherwise a thumb standing
  // still at 97 would prove nothing.
  ASSERT_TRUE(waitFor([&] { return editor.positionThumb->x() > 1; }));  // the ticks move it
  // To left 97: 96/128 of the three seconds, 2.25 s.
  pressAndMoveThumb(editor, 97 - editor.positionThumb->x());
  EXPECT_EQ(editor.positionThumb->x(), 97);
  EXPECT_EQ(editor.lblTiempoT->text(), QStringLiteral("00:02"));
  // A few ticks while the button is held.
  const double pressedAt = editor.TagMediaPosition->CurrentPosition();
  // Lets 0.3 seconds of the song go by. The ticks in that time would move the thumb and the time
  // label if the held button did not keep them off.
  ASSERT_TRUE(waitFor([&] { return editor.TagMediaPosition->CurrentPosition() >= pressedAt + 0.3; }));
  EXPECT_EQ(editor.positionThumb->x(), 97);
  EXPECT_EQ(editor.lblTiempoT->text(), QStringLiteral("00:02"));
  releaseThumb(editor);
  // The drag began early in the song, so a position of 2.25 or more can only come from the seek on
  // release. Staying below 3.0 shows that the song has not run to its end.
  EXPECT_GE(editor.TagMediaPosition->CurrentPosition(), 2.25);
  EXPECT_LT(editor.TagMediaPosition->CurrentPosition(), 3.0);
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kPlaying);
}

TEST_F(TagPlayerTest, LyricsViewHidesTheLinesOfALongerEarlierList) {
  handOff(QByteArray());
  tags::frmTags& editor = open();
  tags::frmLyrics& view = tags::LyricsView(&editor);
  // The rows are given to the view directly and laid out by hand, so this needs neither a song nor
  // the player. The first list makes three labels, the second uses one of them.
  view.LyricsRef = {QStringLiteral("00:01    a"), QStringLiteral("00:02    b"), QStringLiteral("00:03    c")};
  view.Order_lblLyrics();
  view.LyricsRef = {QStringLiteral("00:05    d")};
  view.Order_lblLyrics();
  // isVisibleTo asks whether a label would show if the view did. isVisible would be false for each
  // label as long as the window itself is not shown.
  EXPECT_TRUE(view.lblLyrics[0]->isVisibleTo(&view));
  EXPECT_FALSE(view.lblLyrics[1]->isVisibleTo(&view));
  EXPECT_FALSE(view.lblLyrics[2]->isVisibleTo(&view));
}

TEST_F(TagPlayerTest, VolumeThumbSetsHundredthsOfADecibelInStepsOfFifty) {
  handOff(QByteArray());
  tags::frmTags& editor = open();
  // The values agree with top * 5000 / 89 rounded to the nearest fifty: 44 gives 2471.9 and so
  // -2450, 45 gives 2528.1 and so -2550. That jump of a hundred around the middle is the rounding
  // at work.
  const struct {
    std::int16_t top;
    std::int16_t volume;
  } cases[] = {{0, 0}, {44, -2450}, {45, -2550}, {89, -5000}};
  for (const auto& each : cases) {
    editor.Ajust_Volume(each.top);
    EXPECT_EQ(editor.TagVolume, each.volume) << each.top;
  }
  playUntil(0.0);  // the stored volume goes to the graph
  // The last case left -5000 in TagVolume before anything played, so this is a volume set in
  // advance and taken over at the start of play.
  EXPECT_EQ(editor.TagAudio->Volume(), -5000);
}

TEST_F(TagPlayerTest, PlayingToTheEndStops) {
  handOff(QByteArray());
  tags::frmTags& editor = open();
  playUntil(0.0);
  EXPECT_FALSE(editor.cmdPlayer[1]->isEnabled());
  // Reaching the end stops the timer and lets go of the media control without a click. The play
  // button stays disabled, though, until the stop button is clicked.
  ASSERT_TRUE(waitFor([&] { return editor.PlayStatus == tags::kStopped; }));
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kStopped);
  EXPECT_FALSE(editor.playTimer->isActive());
  EXPECT_FALSE(editor.TagMediaControl);
  EXPECT_FALSE(editor.cmdPlayer[1]->isEnabled());
  click(editor.cmdPlayer[3]);
  EXPECT_TRUE(editor.cmdPlayer[1]->isEnabled());
}

TEST_F(TagPlayerTest, TagWriteWhileThePlayerPlaysResumesAtTheSamePlace) {
  handOff(QByteArray());
  tags::frmTags& editor = open();
  QTest::keyClicks(editor.txtTitle, QStringLiteral("Twinkle"));
  playUntil(1.0);
  const auto before = editor.TagMediaControl;
  // The write closes the file and resumes at a whole second, so the position is rounded before it
  // is compared: at 1.02 the song goes on from 1.0. The upper bound of one second more shows that
  // it did not jump ahead.
  const double at = std::round(editor.TagMediaPosition->CurrentPosition());
  dialogs_->answerMessage();
  editor.Write_File_Tags();
  EXPECT_EQ(dialogs_->messages().back().text, QStringLiteral("Fatto!"));
  EXPECT_EQ(tags::mStart().TagsPlayerState, tags::kPlaying);
  ASSERT_TRUE(editor.TagMediaControl);
  EXPECT_NE(editor.TagMediaControl, before);  // the file was closed and opened anew
  EXPECT_GE(editor.TagMediaPosition->CurrentPosition(), at);
  EXPECT_LT(editor.TagMediaPosition->CurrentPosition(), at + 1.0);
  EXPECT_EQ(tags_test::eyeD3Id3v1(editor.CurrentFile).title, QStringLiteral("Twinkle"));
}

}  // namespace
