// The lyrics box: loading lyrics files, time-stamping lines with "Add" while the player plays
// (and taking a stamp out again with "Undo"), the time rows that drive the lyrics view, and
// saving the box as a lyrics file.

#include "tags/frm_tags.h"

#include "platform/forms/atomic_file.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/window_place.h"
#include "tags/blank_trim.h"
#include "tags/convert_time.h"
#include "tags/frm_lyrics.h"
#include "tags/lyric_tags.h"
#include "tags/lyrics_file.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace tags {

void frmTags::resetUndo() {
  UndoPositions.clear();
  cmdUndo->setEnabled(false);
}

bool frmTags::Chargement_Paroles() {
  const std::optional<QString> lines = readLyricsFile(LyricsFile);
  if (!lines) return false;
  appendLyrics(*lines);
  return true;
}

void frmTags::btnParcourTxt_Click() {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Open;
  request.defaultExtension = QStringLiteral(".txt");
  request.filter = QStringLiteral("Text (*.txt)|*.TXT|Lyrics (*.lrc)|*.LRC");
  request.flags = forms::OFN_OVERWRITEPROMPT;
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(request);
  if (answer.cancelled || answer.fileName.isEmpty()) return;
  // A name typed without an extension names a file of the type chosen, as in Save Lyrics, so
  // that a lyrics file is found again by the name it was saved under.
  const QString chosen = forms::chosenFileToOpen(request.filter, answer);
  // The box keeps its lyrics until the chosen file has been read: a file that cannot be read
  // must not cost them, nor, through the next save, the lyrics the song carries.
  const std::optional<QString> lines = readLyricsFile(chosen);
  if (!lines) {
    forms::MsgBox(QStringLiteral("Cannot read the lyrics file %1").arg(chosen), forms::vbExclamation);
    return;
  }
  LyricsFile = chosen;
  setLyricsText(*lines);
}

void frmTags::Load_File_Tags() {
  const bool opening = !LyricsViewLoaded();
  frmLyrics& view = LyricsView(this);
  // The lyrics box, Add and Undo, and the player stay in sight for time-stamping: the view opens
  // beside the editor, or over the ID3v1 fields where the screen has no room beside it.
  if (opening) forms::placeBesideOrOver(view, *this, *id3Fields);
  LyricIndex = 1;
  // Every file brings its own rows: none of the file shown before stays.
  LyricsRef.clear();
  // The file as it stands now: a save since it was shown may have written its lyrics or taken
  // them out.
  Mmp3().Lyrics3Found = false;
  Mp3Info info = GetMp3Info(CurrentFile);
  if (LyricsFromCompanion) {
    // The box holds the companion file's lines: rows are built as for lyrics read from the file.
    Mmp3().HasLyrics3 = true;
    info.Lyrics = QStringLiteral("ZZZZ");
  }
  if (Mmp3().HasLyrics3 && !trimBlanks(info.Lyrics).isEmpty()) {
    QString lyrics;
    Show_Lyrics(lyrics);
  }
  // "No lyrics found!" only where there are none: not over lines shown, nor for a file that
  // carries a Lyrics3 block.
  view.Form_Load(txtTitle->text(), txtAlbum->text(), txtArtist->text(), Mmp3().Lyrics3Found || !LyricsRef.isEmpty());
  view.show();
}

void frmTags::Show_Lyrics(QString& strLyrics) {
  strLyrics = lyricsText();
  QStringList rows = timeRows(strLyrics);
  if (rows.isEmpty()) return;
  // The rows are those of the box, built anew, in the order of their text.
  rows.sort();
  LyricsRef = rows;
  if (!LyricsViewLoaded()) return;
  LyricsView(this).LyricsRef = rows;
  if (mStart().LyricsWindowOpen) LyricsView(this).Order_lblLyrics();
}

void frmTags::Sync_Lyrics_Focus(const QString& elapsed) {
  if (!LyricsViewLoaded()) return;
  frmLyrics& view = LyricsView(this);
  const QString t = elapsed.trimmed();
  const int n = static_cast<int>(LyricsRef.size());
  const auto key = [this](int i) { return rowKey(LyricsRef[i]); };
  if (LyricIndex >= n) return;
  if (t >= key(LyricIndex)) {
    while (LyricIndex != n && t > key(LyricIndex)) {
      view.Move_Next_Focus_Lyrics();
      ++LyricIndex;
    }
  } else {
    while (LyricIndex != 1 && t < key(LyricIndex - 1)) {
      --LyricIndex;
      view.Move_Previous_Focus_Lyrics();
    }
  }
}

void frmTags::cmdAdd_Click() {
  if (mStart().TagsPlayerState == kStopped || !TagMediaPosition) return;
  cmdApply->setEnabled(true);
  const QString clock = Convert_Time(std::lround(TagMediaPosition->CurrentPosition()));
  const QString tag = u'[' + clock + u']';
  const QTextBlock line = txtLyrics->textCursor().block();
  const int lineStart = line.position();
  const int lineEnd = lineStart + line.length() - 1;
  const std::optional<int> at = tagInsertionPoint(txtLyrics->toPlainText(), lineStart, lineEnd, tagTimeOf(clock));
  if (!at) return;
  QTextCursor insertion(txtLyrics->document());
  insertion.setPosition(*at);
  insertion.insertText(tag);
  QTextCursor start(txtLyrics->document());
  start.setPosition(*at);
  UndoPositions.push_back({start, tag});
  cmdUndo->setEnabled(true);
  // The caret goes on to the next line with text, or back to the start of the box.
  QTextCursor caret(txtLyrics->document());
  for (QTextBlock next = line.next(); next.isValid(); next = next.next()) {
    if (next.length() > 1) {
      caret.setPosition(next.position());
      break;
    }
  }
  txtLyrics->setTextCursor(caret);
  if (!trimBlanks(lyricsText()).isEmpty()) Update_List_Row();
  txtLyrics->setFocus();
}

void frmTags::cmdUndo_Click() {
  if (!UndoPositions.empty()) {
    const InsertedTag inserted = UndoPositions.back();
    UndoPositions.pop_back();
    // The tag is where its cursor has followed it; text that is no longer the tag stays.
    const int at = inserted.start.position();
    if (txtLyrics->toPlainText().mid(at, inserted.tag.size()) == inserted.tag) {
      QTextCursor removal(txtLyrics->document());
      removal.setPosition(at);
      removal.setPosition(at + static_cast<int>(inserted.tag.size()), QTextCursor::KeepAnchor);
      removal.removeSelectedText();
    }
  }
  txtLyrics->setFocus();
  if (UndoPositions.empty()) cmdUndo->setEnabled(false);
}

void frmTags::Save_Lrc_Click() {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Save;
  request.filter = QStringLiteral("File Syncro (Lrc File (*.lrc)|*.lrc");
  request.filterIndex = 1;
  request.title = QStringLiteral("Save Lrc File");
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(request);
  if (answer.cancelled || answer.fileName.isEmpty()) return;
  // A name typed without an extension gets the one the file type shows, so that the file is
  // found again as a lyrics file.
  const QString failure = forms::writeFileAtomically(forms::withChosenTypeExtension(request.filter, answer),
                                                     lyricsFileBytes(lyricsText() + QStringLiteral("\r\n")));
  if (!failure.isEmpty()) forms::MsgBox(failure, forms::vbExclamation);
}

}  // namespace tags
