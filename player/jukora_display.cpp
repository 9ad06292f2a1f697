// What the window shows of the file it starts: bit rate, frequency, the title from the tag or
// the file name, and the time-tagged lyrics, kept in step in the tag editor's lyrics view.

#include "player/jukora.h"

#include "platform/forms/rounding.h"
#include "player/frm_mini.h"
#include "player/lyric_rows.h"
#include "player/title_strip.h"
#include "tags/frm_lyrics.h"
#include "tags/m_start.h"
#include "tags/mmp3.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <limits>

namespace player {
namespace {

constexpr int kLongCaption = 34;
constexpr int kCutCaption = 30;
constexpr int kExtensionLength = 4;

tags::frmLyrics* openLyricsView() {
  return tags::mStart().LyricsWindowOpen && tags::LyricsViewLoaded() ? &tags::LyricsView(nullptr) : nullptr;
}

}  // namespace

bool Jukora::hasLyrics3() const { return tags::Mmp3().HasLyrics3; }

void Jukora::Load_File_Tags() {
  tags::SharedPlayerState& shared = tags::mStart();
  const tags::Mp3Info info = tags::GetMp3Info(shared.PlayerFile);
  lblBitrate->setText(info.Bitrate);
  lblFreq->setText(info.Frequency);
  if (info.Artist.isEmpty() || info.Album.isEmpty()) {
    const QListWidgetItem* item = ListaRep->currentItem();
    const QString fileName = item != nullptr ? item->text().trimmed() : QString();
    shared.TitleText = fileName.left(fileName.size() - kExtensionLength).trimmed();
    picScroll->setToolTip(shared.PlayerFile);
    if (!shared.MiniMode) {
      Scroll_Text(shared.TitleText, picScroll);
    } else if (!bolToyBuscando) {
      Scroll_Text(shared.TitleText, MiniPlayer().picScroll);
    }
  } else {
    strArtist = info.Artist;
    strAlbum = info.Album;
    if (!bolToyBuscando) {
      const QString caption = info.Artist + QStringLiteral(" - ") + info.Album;
      if (caption.size() >= kLongCaption) {
        lblTrackRuta->setText(caption.left(kCutCaption) + QStringLiteral("..."));
        lblTrackRuta->setToolTip(caption);
      } else {
        lblTrackRuta->setText(caption);
        lblTrackRuta->setToolTip(ListaRepPath);
      }
    }
  }
  // Every file brings its own rows, so those of the file before never stay.
  const QString lyrics = info.Lyrics.trimmed();
  if (hasLyrics3() && !lyrics.isEmpty()) {
    Show_Lyrics(lyrics);
  } else {
    LyricsRef.clear();
  }
}

void Jukora::Scroll_Text(const QString& ScrollText, TitleStrip* strip) {
  if (strip->showTitle(ScrollText)) {
    Timer_Texto->stop();
  } else {
    Timer_Texto->start();
  }
}

void Jukora::Timer_Texto_Timer() { (tags::mStart().MiniMode ? MiniPlayer().picScroll : picScroll)->advance(); }

void Jukora::Show_Lyrics(const QString& strLyrics) {
  LyricsRef = lyricRows(strLyrics);
  if (tags::frmLyrics* view = openLyricsView()) {
    view->LyricsRef = LyricsRef;
    view->Order_lblLyrics();
  }
}

void Jukora::Update_Lyrics_Header() {
  LyricsIndex = 1;
  const bool withLyrics = !LyricsRef.isEmpty() && hasLyrics3();
  tags::frmLyrics* view = openLyricsView();
  if (view == nullptr) return;
  view->lblAlbum->setText(strAlbum);
  view->lblArtist->setText(strArtist);
  view->picLyrics->setVisible(withLyrics);
  view->lblNoLyrics->setVisible(!withLyrics);
}

void Jukora::Sync_Lyrics() {
  if (!PlayerPos) return;
  tags::frmLyrics* view = openLyricsView();
  // The elapsed time as the time label shows it, whether the window or the mini player shows it.
  const double elapsed = static_cast<double>(forms::toLong(PlayerPos->CurrentPosition()));
  const int rows = static_cast<int>(LyricsRef.size());
  // The rows count from 0: row 0 is on show from the start, LyricsIndex is the next row to reach.
  // A row beyond the list is never reached, so a seek back from the last row finds its line.
  const auto tagOf = [&](int index) {
    return index < rows ? rowSeconds(LyricsRef[index]) : std::numeric_limits<double>::infinity();
  };
  if (elapsed >= tagOf(LyricsIndex)) {
    while (LyricsIndex < rows && elapsed > tagOf(LyricsIndex)) {
      if (view != nullptr) view->Move_Next_Focus_Lyrics();
      ++LyricsIndex;
    }
  } else {
    while (LyricsIndex > 1 && elapsed < tagOf(LyricsIndex - 1)) {
      --LyricsIndex;
      if (view != nullptr) view->Move_Previous_Focus_Lyrics();
    }
  }
}

}  // namespace player
