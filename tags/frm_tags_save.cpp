// The save: the ID3v1 tag and the Lyrics3 v2 block written into the shown file (first the tag
// the file holds, in normal form, then the edited values), with the file released from whichever
// player holds it and the player resumed after each write; then the converter's hand-off file is
// delivered again to the output name chosen in the run that made it.

#include "tags/frm_tags.h"

#include "common/elided_label.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/rounding.h"
#include "tags/blank_trim.h"
#include "tags/genre_list.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"
#include "tags/mp3_player_window.h"
#include "tags/song_audio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace tags {
namespace {

// The genre byte of a genre list position: no choice and the empty entry are "Other".
std::uint8_t genreByteOf(int position) {
  return static_cast<std::uint8_t>(position >= 1 ? position - 1 : kOtherGenreByte);
}

// The genre byte of a file's tag; none for a file without one.
std::optional<std::uint8_t> genreByteOfTag(const Mp3Info& info) {
  bool numeric = false;
  const int genre = info.Genre.toInt(&numeric);
  return numeric ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(genre - 1)) : std::nullopt;
}

struct TagTexts {
  QString title, artist, album, year, comment;
  std::uint8_t genre = kOtherGenreByte;
  std::uint8_t track = 0;  // the file's ID3v1.1 track number, kept where the comment leaves room
};

Id3v1Tag tagOf(const TagTexts& texts) {
  Id3v1Tag tag;
  setId3v1Text(tag.Title, trimBlanks(texts.title));
  setId3v1Text(tag.Artist, trimBlanks(texts.artist));
  setId3v1Text(tag.Album, trimBlanks(texts.album));
  setId3v1Text(tag.Year, trimBlanks(texts.year));
  setId3v1Comment(tag, trimBlanks(texts.comment), texts.track);
  tag.Genre = texts.genre;
  return tag;
}

// The file's bytes to target, written beside it and renamed over it.
QString copyFile(const QString& source, const QString& target) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read %1: %2").arg(source, file.errorString());
  return forms::writeFileAtomically(target, file.readAll());
}

std::int32_t wholeSeconds(const std::shared_ptr<media::IMediaPosition>& position) {
  return position ? forms::toLong(position->CurrentPosition()) : 0;
}

}  // namespace

void frmTags::Write_File_Tags() {
  pbprogress->setValue(0);
  pbprogress->show();
  const QString F = CurrentFile;
  lblfile->setText(QStringLiteral("Updating file: ") + F);
  QStringList failures;

  // First write: the file's own tag in normal form, from the fields the boxes leave to the file.
  TagTexts R{txtTitle->text(), txtArtist->text(), txtAlbum->text(), txtYear->text(), Txtcomment->text(),
             genreByteOf(cboGenre->currentIndex())};
  const Mp3Info I = GetMp3Info(F);
  R.title = I.Title;
  if (!chkTags[0]->isChecked()) R.artist = I.Artist;
  if (!chkTags[1]->isChecked()) R.album = I.Album;
  if (!chkTags[2]->isChecked()) R.year = I.Year;
  const std::optional<std::uint8_t> fileGenre = genreByteOfTag(I);
  if (!chkTags[3]->isChecked() && fileGenre) R.genre = *fileGenre;
  R.comment = I.Comment;
  R.track = I.Track;
  Release_File_From_Players(F);
  if (const QString failure = WriteMp3Tags(F, tagOf(R), trimBlanks(I.Lyrics)); !failure.isEmpty()) failures << failure;
  Resume_Players(F);

  // Second write: the edited values. The genre the file holds stays unless the user has chosen
  // one: the list has no entry for the genres after 125 nor for "none", and shows them empty.
  QTreeWidgetItem* row = rowOf(F);
  if (failures.isEmpty() && row != nullptr && !trimBlanks(row->text(kTitleColumn)).isEmpty()) {
    const std::uint8_t genre =
        !genreChosen_ && fileGenre ? *fileGenre : genreByteOf(trimBlanks(row->text(kGenreColumn)).toInt());
    TagTexts edited{row->text(kTitleColumn), row->text(kArtistColumn), row->text(kAlbumColumn),
                    row->text(kYearColumn), row->text(kCommentColumn), genre};
    Release_File_From_Players(F);
    Update_List_Row();
    // The window has no track field: the file's track number, as the first write left it, stays.
    edited.track = GetMp3Info(F).Track;
    if (const QString failure = WriteMp3Tags(F, tagOf(edited), trimBlanks(row->text(kLyricsColumn)));
        !failure.isEmpty()) {
      failures << failure;
    }
    Resume_Players(F);
    for (int column = kTitleColumn; column <= kCommentColumn; ++column) row->setText(column, QString());
  }
  pbprogress->setValue(1);

  if (failures.isEmpty() && !deliveryName_.isEmpty()) {
    if (const QString failure = copyFile(F, deliveryName_); !failure.isEmpty()) failures << failure;
  }

  pbprogress->hide();
  lblfile->setText(F);
  if (failures.isEmpty()) {
    shownAudio_ = songAudioDigest(F);
    savedFields_ = fieldTexts();
    forms::MsgBox(QStringLiteral("Fatto!"), forms::vbOKOnly, QStringLiteral("Tolvamp"));
  } else {
    // Nothing was changed by the step that failed; the user may save again.
    cmdApply->setEnabled(true);
    forms::MsgBox(QStringLiteral("The file was not saved:\r\n\r\n") + failures.join(QStringLiteral("\r\n")),
                  forms::vbExclamation, QStringLiteral("Tolvamp"));
  }
}

void frmTags::Release_File_From_Players(const QString& name) {
  ReleasedFromOwnPlayer = false;
  if (name.compare(mStart().PlayerFile, Qt::CaseInsensitive) == 0 && !mStart().PlayerFile.isEmpty()) {
    SavedPlayerState = Jukora().PlayerState();
    if (SavedPlayerState != kStopped) {
      SavedPosition = wholeSeconds(Jukora().MediaPosition());
      Jukora().Stop_Player();
    }
  }
  if (name.compare(PlayingFile, Qt::CaseInsensitive) == 0 && !PlayingFile.isEmpty()) {
    SavedPlayerState = mStart().TagsPlayerState;
    if (SavedPlayerState != kStopped) {
      SavedPosition = wholeSeconds(TagMediaPosition);
      Stop_Player();  // the graph goes, and with it the open file
    }
    ReleasedFromOwnPlayer = true;
  }
}

void frmTags::Resume_Players(const QString& name) {
  if (ReleasedFromOwnPlayer && name.compare(PlayingFile, Qt::CaseInsensitive) == 0) {
    if (SavedPlayerState != kPlaying && SavedPlayerState != kPaused) return;
    if (!Play_File(PlayingFile)) return;
    if (TagAudio) (void)TagAudio->Volume(TagVolume);
    PlayStatus = kPlaying;
    playTimer->start();
    (void)TagMediaPosition->CurrentPosition(SavedPosition);
    if (SavedPlayerState == kPaused) Pause_Player();
  } else if (!ReleasedFromOwnPlayer && name.compare(mStart().PlayerFile, Qt::CaseInsensitive) == 0 &&
             !mStart().PlayerFile.isEmpty()) {
    if (SavedPlayerState == kPlaying || SavedPlayerState == kPaused) {
      Jukora().Play();
      if (const auto position = Jukora().MediaPosition()) (void)position->CurrentPosition(SavedPosition);
      if (SavedPlayerState == kPaused) Jukora().Pause_Play();
    } else {
      Jukora().Load_File_Tags();
    }
  }
}

}  // namespace tags
