// The tag editor window: loading, showing a file (through the menu, or the converter's hand-off
// file with its captured lyrics), the fields and their change tracking, the genre list, the file
// list, and the Save, Cancel and Exit commands.

#include "tags/frm_tags.h"

#include "common/elided_label.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/path_ignoring_case.h"
#include "platform/forms/window_place.h"
#include "tags/frm_lyrics.h"
#include "tags/genre_list.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"
#include "tags/song_audio.h"
#include "tags/tag_editor_host.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace tags {
namespace {

const QString kHandOffMp3 = QStringLiteral("SYNCRO.MP3");
const QString kHandOffLyrics = QStringLiteral("SYNCRO.LRC");
const QString kEditorCaption = QStringLiteral("Welmoth Mp3Tag Editor");

QPointer<frmTags>& loaded() {
  static QPointer<frmTags> window;
  return window;
}

bool isNonEmptyFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.size() > 0;
}

bool sameBytes(const QString& a, const QString& b) {
  QFile first(a);
  QFile second(b);
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size()) {
    return false;
  }
  return first.readAll() == second.readAll();
}

}  // namespace

QString mpegInformation(const Mp3Info& info) {
  return QStringList{QStringLiteral("<>Size:[%1]  <>Length:[ %2 ]").arg(info.Size, info.Length),
                     QStringLiteral("<>%1 %2").arg(info.Version, info.Layer),
                     QStringLiteral("<>%1 %2 %3").arg(info.Bitrate, info.Frequency, info.Mode),
                     QStringLiteral("<>CRCs:[%1]").arg(info.CRC),
                     QStringLiteral("<>Copyrighted:[%1]").arg(info.Copyright),
                     QStringLiteral("<>Original:[%1]").arg(info.Original),
                     QStringLiteral("<>Emphasis:[%1]").arg(info.Emphasis)}
      .join(QStringLiteral("\r\n"));
}

frmTags::frmTags(TagEditorHost* host, QWidget* owner) : QMainWindow(owner, Qt::Window), host_(host) {
  buildLayout();
  connectHandlers();
}

frmTags::~frmTags() {
  if (!unloading_) Form_Unload();
}

void frmTags::Form_Unload() {
  mStart().TagsWindowOpen = false;
  mStart().TagsPlayerState = kStopped;
  setLyricsText(QString());
  TagMediaControl.reset();
  TagMediaPosition.reset();
  TagAudio.reset();
}

void frmTags::Form_Load() {
  PlayStatus = kStopped;
  resetUndo();
  mStart().TagsWindowOpen = true;
  forms::placeCentred(*this, nullptr);
  mStart().TagsPlayerState = kStopped;
  Fill_Genre_List();
  // The conversion run has finished writing the hand-off file before it shows the editor, so
  // there is nothing to wait for here.
  showHandOff();
}

void frmTags::showHandOff() {
  if (host_ == nullptr || !isNonEmptyFile(handOffFile(kHandOffMp3))) return;
  HandOffMode = true;
  Mp3Liric();
}

void frmTags::takeHandOff() {
  // The run has replaced the hand-off file: the song shown from it lives on where it was delivered.
  if (!deliveryName_.isEmpty()) moveToDeliveredFile();
  if (hasUnsavedEdits()) {
    if (forms::MsgBox(QStringLiteral("The changes to %1 are not saved.\r\n\r\nSave them before the new song is shown?")
                          .arg(CurrentFile),
                      forms::vbYesNo | forms::vbQuestion, kEditorCaption) == forms::vbYes) {
      // The save refuses to run while the player plays; the new song stops it anyway.
      Stop_Player();
      if (txtTitle->text().isEmpty()) {
        // The save would only ask for a title that the new song leaves no time to type: the user
        // learns at once that the changes are gone, and why.
        forms::MsgBox(QStringLiteral("Nothing was saved to %1: the title is empty (Insert Title).\r\n\r\nThe new song "
                                     "is shown in place of the changes.")
                          .arg(CurrentFile),
                      forms::vbExclamation, kEditorCaption);
      } else {
        // Its own message tells whether the file was saved, and why not.
        cmdApply_Click();
      }
    }
  }
  showHandOff();
}

QString frmTags::handOffFile(const QString& name) const {
  return host_ != nullptr ? forms::pathIgnoringCase(host_->handOffFolder(), name) : QString();
}

void frmTags::Mp3Liric() { showFile(handOffFile(kHandOffMp3), true); }

void frmTags::btnParcourSon_Click() {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Open;
  request.defaultExtension = QStringLiteral(".mp3");
  request.filter = QStringLiteral("MP3 Audio (*.mp3)|*.MP3|Wave Files (*.wav)|*.WAV|WMA Files (*.wma)|*.WMA");
  request.flags = forms::OFN_OVERWRITEPROMPT;
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(request);
  if (answer.cancelled || answer.fileName.isEmpty()) return;
  // A name typed without an extension names a file of the type chosen, as in Load Text.
  showFile(forms::chosenFileToOpen(request.filter, answer), false);
}

void frmTags::showFile(const QString& file, bool handOff) {
  LyricsFromCompanion = false;
  Mmp3().Lyrics3Found = false;
  UnloadLyricsView();
  Save_Lrc->setEnabled(false);
  CurrentFile = file;
  shownAudio_ = songAudioDigest(CurrentFile);
  // The hand-off file goes on to the name of the run that made it, even when a later run has
  // chosen another name by the time it is saved.
  const bool handOffShown =
      host_ != nullptr && CurrentFile.compare(handOffFile(kHandOffMp3), Qt::CaseInsensitive) == 0;
  deliveryName_ = handOffShown ? host_->mp3OutputName() : QString();
  if (QFileInfo(deliveryName_) == QFileInfo(CurrentFile)) deliveryName_.clear();
  btnParcourTxt->setEnabled(true);
  if (rowOf(CurrentFile) == nullptr) {
    auto* row = new QTreeWidgetItem(listRef);
    row->setData(0, Qt::UserRole, CurrentFile);
  }
  cmdPlayer[1]->setEnabled(true);
  if (mStart().TagsPlayerState != kStopped) Stop_Player();
  resetUndo();
  genreChosen_ = false;
  Clear_Tag_Fields(false);
  cmdApply->setEnabled(false);
  Clear_Tag_Fields(true);

  const Mp3Info info = GetMp3Info(CurrentFile);
  txtTitle->setText(info.Title);
  txtAlbum->setText(info.Album);
  txtArtist->setText(info.Artist);
  txtYear->setText(info.Year);
  Txtcomment->setText(info.Comment);
  cboGenre->setCurrentIndex(0);
  bool numeric = false;
  const int position = info.Genre.toInt(&numeric);
  if (numeric && position < kGenreListSize) {
    cboGenre->setCurrentIndex(position);
  } else if (!numeric) {
    cboGenre->setCurrentText(info.Genre);
  }
  // Showing a file counts as a change: its row holds what is shown, and Save is enabled.
  if (!cmdApply->isEnabled()) {
    Update_List_Row();
    cmdApply->setEnabled(true);
  }
  lblMPEGInfo->setText(mpegInformation(info));
  if (!handOff && Mmp3().Lyrics3Found) Save_Lrc->setEnabled(true);
  setLyricsText(info.Lyrics);
  if (handOff && HandOffMode) {
    lblfile->setText(host_->mp3OutputName());
    HandOffMode = false;
  } else {
    lblfile->setText(CurrentFile);
  }
  if (lyricsText().isEmpty()) loadCompanionLyrics(handOff);
  savedFields_ = fieldTexts();
}

void frmTags::loadCompanionLyrics(bool handOff) {
  // The companion lyrics file, found whatever the case of its name.
  const QFileInfo shown(CurrentFile);
  const QString companion = forms::pathIgnoringCase(
      shown.absolutePath(), shown.fileName().left(shown.fileName().size() - 3) + QStringLiteral("lrc"));
  if (!isNonEmptyFile(companion)) return;
  LyricsFromCompanion = true;
  LyricsFile = companion;
  Chargement_Paroles();
  if (!handOff) return;
  setLyricsText(QString());
  LyricsFile = handOffFile(kHandOffLyrics);
  Chargement_Paroles();
}

void frmTags::Load_Album_Tags() { Clear_File_List(); }

void frmTags::Fill_Genre_List() {
  const QSignalBlocker quiet(cboGenre);
  cboGenre->clear();
  const QStringList entries = genreListEntries();
  for (qsizetype i = 0; i < entries.size(); ++i) cboGenre->addItem(entries[i], static_cast<int>(i));
}

void frmTags::cboGenre_DropDown() { GenreTextAtDropDown = cboGenre->currentText(); }

void frmTags::cboGenre_Click() {
  if (cboGenre->currentText() != GenreTextAtDropDown) {
    Update_List_Row();
    if (!cmdApply->isEnabled()) cmdApply->setEnabled(true);
  }
  GenreTextAtDropDown.clear();
}

void frmTags::chkTags_Click(int index) {
  const std::array<QWidget*, 4> fields = {txtArtist, txtAlbum, txtYear, cboGenre};
  fields.at(static_cast<std::size_t>(index))->setEnabled(chkTags.at(static_cast<std::size_t>(index))->isChecked());
  cmdApply->setEnabled(std::ranges::any_of(chkTags, [](const QCheckBox* box) { return box->isChecked(); }));
}

void frmTags::fieldEdited() {
  Update_List_Row();
  if (!cmdApply->isEnabled()) cmdApply->setEnabled(true);
}

void frmTags::userChoseGenre() {
  // Every choice counts, also the empty entry chosen without the list dropped down, which the
  // click handler takes for no change: the row must not keep a genre the list no longer shows.
  genreChosen_ = true;
  fieldEdited();
}

QTreeWidgetItem* frmTags::rowOf(const QString& file) const {
  for (int i = 0; i < listRef->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = listRef->topLevelItem(i);
    if (row->data(0, Qt::UserRole).toString() == file) return row;
  }
  return nullptr;
}

void frmTags::Update_List_Row() {
  if (CurrentFile.isEmpty()) return;
  QTreeWidgetItem* row = rowOf(CurrentFile);
  if (row == nullptr) return;
  const QStringList texts = fieldTexts();
  for (int column = kTitleColumn; column <= kCommentColumn; ++column) {
    row->setText(column, texts[column - kTitleColumn]);
  }
}

QStringList frmTags::fieldTexts() const {
  return {txtTitle->text(),
          txtArtist->text(),
          txtAlbum->text(),
          txtYear->text(),
          QString::number(cboGenre->currentIndex()),
          lyricsText(),
          Txtcomment->text()};
}

bool frmTags::hasUnsavedEdits() const { return !CurrentFile.isEmpty() && fieldTexts() != savedFields_; }

bool frmTags::followShownSong() {
  if (songAudioDigest(CurrentFile) == shownAudio_) return true;
  if (deliveryName_.isEmpty()) return false;
  moveToDeliveredFile();
  return songAudioDigest(CurrentFile) == shownAudio_;
}

void frmTags::moveToDeliveredFile() {
  // The delivered copy is the song's file from now on; it needs no delivery of its own.
  delete rowOf(deliveryName_);
  if (QTreeWidgetItem* row = rowOf(CurrentFile)) row->setData(0, Qt::UserRole, deliveryName_);
  CurrentFile = deliveryName_;
  deliveryName_.clear();
}

void frmTags::Clear_File_List() { listRef->clear(); }

void frmTags::Clear_Tag_Fields(bool enable) {
  lblfile->setText(QString());
  lblMPEGInfo->clear();
  setLyricsText(QString());
  for (QCheckBox* box : chkTags) {
    const QSignalBlocker quiet(box);
    box->setChecked(false);
    box->setEnabled(!enable);
    box->setVisible(!enable);
  }
  for (QWidget* field : std::initializer_list<QWidget*>{txtTitle, txtArtist, txtAlbum, txtYear, Txtcomment, cboGenre}) {
    field->setEnabled(enable);
  }
  pictab[1]->setEnabled(enable);
}

void frmTags::setLyricsText(const QString& text) {
  lyricsFromCode_ = true;
  txtLyrics->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  lyricsFromCode_ = false;
}

void frmTags::appendLyrics(const QString& text) { setLyricsText(lyricsText() + text); }

QString frmTags::lyricsText() const {
  return txtLyrics->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void frmTags::cmdApply_Click() {
  if (PlayStatus == kPlaying) {
    forms::MsgBox(QStringLiteral("Stop Music"), forms::vbCritical);
    return;
  }
  if (CurrentFile.isEmpty()) return;
  if (txtTitle->text().isEmpty()) {
    forms::MsgBox(QStringLiteral("Insert Title"), forms::vbCritical);
    return;
  }
  if (!followShownSong()) {
    forms::MsgBox(QStringLiteral("The song shown is no longer in %1: nothing was saved.").arg(CurrentFile),
                  forms::vbExclamation);
    return;
  }
  btnParcourTxt->setEnabled(false);
  cmdApply->setEnabled(false);
  Save_Lrc->setEnabled(true);
  Write_File_Tags();
}

void frmTags::cmdOK_Click() {
  if (cmdApply->isEnabled() &&
      forms::MsgBox(QStringLiteral("Exit ?"), forms::vbYesNo | forms::vbInformation, kEditorCaption) == forms::vbNo) {
    return;
  }
  cmdOK->setEnabled(false);
  if (host_ != nullptr) host_->enableAfterTagEditor();
  setLyricsText(QString());
  deleteHandOffFiles();
  unload();
}

void frmTags::deleteHandOffFiles() {
  if (host_ == nullptr) return;
  QFile::remove(handOffFile(kHandOffLyrics));
  // An MP3 the output name does not hold stays, so no encoded song is ever lost.
  const QString mp3 = handOffFile(kHandOffMp3);
  const QString output = host_->mp3OutputName();
  if (!output.isEmpty() && sameBytes(mp3, output)) QFile::remove(mp3);
}

void frmTags::cmdCancel_Click() { unload(); }

void frmTags::unload() {
  // The window is gone for the rest of the program at once; the object goes when the handler
  // that unloads it has returned.
  Form_Unload();
  unloading_ = true;
  if (loaded() == this) loaded() = nullptr;
  hide();
  deleteLater();
}

void frmTags::closeEvent(QCloseEvent* event) {
  // The window's own close box is refused: it leaves through Exit or Cancel.
  event->ignore();
}

void ShowTagEditor(TagEditorHost* host, QWidget* owner) {
  if (!loaded().isNull()) {
    loaded()->raise();
    return;
  }
  loaded() = new frmTags(host, owner);
  loaded()->Form_Load();
  loaded()->show();
}

void ShowHandOffInTagEditor(TagEditorHost* host, QWidget* owner) {
  if (!loaded().isNull()) loaded()->takeHandOff();
  ShowTagEditor(host, owner);
}

frmTags* LoadedTagEditor() { return loaded().data(); }

}  // namespace tags
