// Albums: the folders of audio files the window browses, each with a small button whose tooltip
// is its folder; the cover shown in the play list's place; the album steps; and the random
// orders over the shown album or over all albums.

#include "player/jukora.h"

#include "player/album_folders.h"
#include "player/skin_art.h"
#include "player/skin_picture.h"
#include "tags/m_start.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <numeric>
#include <optional>

namespace player {
namespace {

// The album buttons fill the free part of the panel right of and below the first one, left of
// the volume track and above the mode buttons: 4 rows of 13. Albums beyond them have no button
// shown and are reached by the album steps.
constexpr int kFirstAlbumLeft = 21;
constexpr int kFirstAlbumTop = 37;
constexpr int kAlbumButtonSize = 9;
constexpr int kAlbumButtonPitch = 11;
constexpr int kAlbumColumns = 13;
constexpr int kAlbumRows = 4;
const QColor kUnpaintedAlbum(255, 255, 192);

constexpr int kAlbumFaceColumn = 2;
constexpr int kFrontButton = 10;

QRect albumButtonPlace(int album) {
  const int slot = (album - 1) % (kAlbumColumns * kAlbumRows);
  return {kFirstAlbumLeft + slot % kAlbumColumns * kAlbumButtonPitch, kFirstAlbumTop + slot / kAlbumColumns * kAlbumButtonPitch,
          kAlbumButtonSize, kAlbumButtonSize};
}

// Album k's button, or none for a number without an album.
SkinPicture* albumButton(const std::vector<SkinPicture*>& buttons, int album) {
  return album >= 1 && static_cast<std::size_t>(album) < buttons.size() ? buttons[static_cast<std::size_t>(album)] : nullptr;
}

}  // namespace

void Jukora::createCoverView() {
  ImagenCaratulA = new QLabel(PicMusic);
  ImagenCaratulA->setGeometry(191, 24, 199, 167);
  ImagenCaratulA->setScaledContents(true);
  // The window opens on the cover.
  ListaRep->hide();
}

void Jukora::Fill_Play_List(const QString& folder) {
  setAlbums(playListFiles(folder).isEmpty() ? QStringList() : QStringList{QDir(folder).absolutePath()});
}

void Jukora::Load_Albums(const QString& folder) { setAlbums(albumFolders(folder)); }

void Jukora::setAlbums(const QStringList& folders) {
  tags::SharedPlayerState& shared = tags::mStart();
  // Without albums the transport no longer acts: stop a playing track while it still can.
  if (folders.isEmpty()) Stop_Player();
  for (std::size_t k = 1; k < picAlbum.size(); ++k) delete picAlbum[k];
  picAlbum.assign(1, nullptr);
  std::vector<int> tracks;
  for (const QString& album : folders) {
    const auto number = static_cast<int>(picAlbum.size());
    auto* button = new SkinPicture(PicMusic, albumButtonPlace(number), kUnpaintedAlbum);
    button->setToolTip(album);
    // Like every button of the skin, an album button starts on its normal face.
    button->paintCell(picDiscos, kDiscosColumns, kAlbumFaceColumn, SpriteRow::Normal);
    button->setVisible(number <= kAlbumColumns * kAlbumRows);
    picAlbum.push_back(button);
    tracks.push_back(static_cast<int>(playListFiles(album).size()));
  }
  shared.AlbumCount = static_cast<int>(folders.size());
  shared.TotalTracks = std::accumulate(tracks.begin(), tracks.end(), 0);
  shared.SelectedAlbum = 0;
  RandomOrder.PlayedHistory.setAlbums(tracks);
  RandomOrder.ShuffleReady = false;
  if (folders.isEmpty()) {
    ListaRep->clear();
    Search_Caratula(QString());
    return;
  }
  Play_Album(1);
}

void Jukora::Select_Album(std::int16_t index) {
  SkinPicture* chosen = albumButton(picAlbum, index);
  if (chosen == nullptr) return;
  if (SkinPicture* before = albumButton(picAlbum, tags::mStart().SelectedAlbum)) {
    before->paintCell(picDiscos, kDiscosColumns, kAlbumFaceColumn, SpriteRow::Normal);
  }
  chosen->paintCell(picDiscos, kDiscosColumns, kAlbumFaceColumn, SpriteRow::Pressed);
}

void Jukora::Play_Album(std::int16_t index) {
  const SkinPicture* button = albumButton(picAlbum, index);
  if (button == nullptr) return;
  const QString folder = button->toolTip();
  Search_Caratula(folder);
  Select_Album(index);
  tags::mStart().SelectedAlbum = index;
  // The list shows the album; what plays goes on playing.
  ListaRep->clear();
  ListaRepPath = folder;
  ListaRep->addItems(playListFiles(folder));
}

void Jukora::Search_Caratula(const QString& strPath) {
  const QString cover = strPath.isEmpty() ? QString() : coverFile(strPath);
  // A folder without a cover, or a cover that does not load, leaves the area empty rather than
  // showing the cover of the album before.
  ImagenCaratulA->setPixmap(cover.isEmpty() ? QPixmap() : QPixmap(cover));
}

void Jukora::Front_Click() {
  ListaRep->setVisible(ListaRep->isHidden());
  ImagenCaratulA->setVisible(ImagenCaratulA->isHidden());
  bolShowFront = ListaRep->isHidden();
  Images_Buttons(kFrontButton, bolShowFront);
}

void Jukora::startAlbum(std::int16_t index) {
  Play_Album(index);
  if (ListaRep->count() > 0) selectEntry(0);
}

void Jukora::Next_Album() {
  const int albums = tags::mStart().AlbumCount;
  if (albums < 2) return;
  startAlbum(static_cast<std::int16_t>(tags::mStart().SelectedAlbum % albums + 1));
}

void Jukora::Previous_Album() {
  const int albums = tags::mStart().AlbumCount;
  if (albums < 2) return;
  const int selected = tags::mStart().SelectedAlbum;
  startAlbum(static_cast<std::int16_t>(selected > 1 ? selected - 1 : albums));
}

void Jukora::Randomize_Order(const QString& MoDo) {
  if (MoDo == QLatin1String("Album")) {
    shuffleAlbum();
  } else {
    playRandomTrack();
  }
}

void Jukora::shuffleAlbum() {
  const int album = tags::mStart().SelectedAlbum;
  const int entries = ListaRep->count();
  const bool stopped = PlayerIsPlaying == tags::kStopped;
  // Each album gets its own order, the track playing first; one that plays keeps playing.
  if (!RandomOrder.ShuffleReady || RandomOrder.ShuffledAlbum != album) {
    RandomOrder.ShuffleOrder = shuffledOrder(entries, stopped ? -1 : ListaRep->currentRow(), RandomOrder.generator);
    RandomOrder.ShuffleReady = true;
    RandomOrder.ShufflePos = 0;
    RandomOrder.ShuffledAlbum = album;
    if (stopped && entries > 0) selectEntry(RandomOrder.ShuffleOrder.front());
    return;
  }
  const auto ordered = static_cast<int>(RandomOrder.ShuffleOrder.size());
  if (RandomOrder.ShufflePos < ordered) ++RandomOrder.ShufflePos;
  if (RandomOrder.ShufflePos < std::min(entries, ordered)) {
    selectEntry(RandomOrder.ShuffleOrder[static_cast<std::size_t>(RandomOrder.ShufflePos)]);
  } else if (tags::mStart().AlbumCount == 1) {
    Stop_Player();
  } else {
    Next_Album();
  }
}

void Jukora::playRandomTrack() {
  const int row = ListaRep->currentRow();
  const std::optional<AlbumTrack> current =
      row >= 0 ? std::optional<AlbumTrack>(AlbumTrack{tags::mStart().SelectedAlbum, row}) : std::nullopt;
  AlbumTrackDraw& played = RandomOrder.PlayedHistory;
  // The track playing when the random tracks begin counts as played, and goes on playing.
  if (played.nonePlayed() && current && PlayerIsPlaying != tags::kStopped) {
    played.markPlayed(*current);
    if (!played.nonePlayed()) return;
  }
  const std::optional<AlbumTrack> next = played.draw(RandomOrder.generator, current);
  if (!next) return;
  Play_Album(static_cast<std::int16_t>(next->album));
  if (next->track < ListaRep->count()) selectEntry(next->track);
}

}  // namespace player
