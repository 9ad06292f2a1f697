#pragma once
// frmTags: the tag and lyrics editor. It edits the ID3v1 tag and the lyrics of one MP3 file,
// shows the file's MPEG information, plays the file, time-stamps lyric lines against it, and
// writes the tag and a Lyrics3 v2 block into the file, delivering the converter's hand-off file
// to the name chosen in the converter.

#include "platform/media/filter_graph.h"
#include "tags/mp3_info.h"

#include <QComboBox>
#include <QMainWindow>
#include <QTextCursor>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace common {
class ElidedLabel;
}

namespace tags {

class TagEditorHost;

// The genre list tells when it drops down.
class GenreList : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void droppedDown();
};

class frmTags : public QMainWindow {
  Q_OBJECT

 public:
  // host: the converter that shows the editor (null when nothing hands files over).
  explicit frmTags(TagEditorHost* host, QWidget* owner = nullptr);
  ~frmTags() override;

  // The window itself.
  void Form_Load();
  void Form_Unload();
  void Mp3Liric();
  void Load_Album_Tags();
  void btnParcourSon_Click();
  void cboGenre_DropDown();
  void cboGenre_Click();
  void chkTags_Click(int index);
  void cmdApply_Click();
  void cmdCancel_Click();
  void cmdOK_Click();
  // A conversion run has handed a new file over while the window is loaded: shown in place of the
  // earlier one, whose unsaved changes the user may save first.
  void takeHandOff();

  // Writing the tag into the file.
  void Write_File_Tags();
  void Release_File_From_Players(const QString& name);
  void Resume_Players(const QString& name);

  // Lyrics time-stamping and lyrics files.
  bool Chargement_Paroles();
  void Load_File_Tags();
  void Show_Lyrics(QString& strLyrics);
  // Keeps the lyrics view on the row of elapsed ("mm:ss").
  void Sync_Lyrics_Focus(const QString& elapsed);
  void btnParcourTxt_Click();
  void cmdAdd_Click();
  void cmdUndo_Click();
  void Save_Lrc_Click();

  // The player.
  void Stop_Player();
  void Five_Seg_Forward();
  void Five_Seg_Backward();
  void ShowTime(std::int16_t pos);
  void SliderReproduccioN_Down(float x);
  void SliderReproduccioN_Move(float x);
  void SliderReproduccioN_Up();
  void Ajust_Volume(std::int16_t top);
  void cmdPlayer_Click(int Index);
  void playTimer_Timer();

  // The lyrics box's text with CR LF line ends, as files and the Lyrics3 block hold it.
  QString lyricsText() const;

  QString PlayStatus;
  std::int16_t LyricIndex = 1;
  std::int16_t TagVolume = 0;

  QString CurrentFile;
  bool HandOffMode = false;
  bool LyricsFromCompanion = false;
  QString LyricsFile;
  QString GenreTextAtDropDown;
  // The time rows, kept in ascending order of their text.
  QStringList LyricsRef;

  std::shared_ptr<media::IMediaControl> TagMediaControl;
  std::shared_ptr<media::IMediaPosition> TagMediaPosition;
  std::shared_ptr<media::IBasicAudio> TagAudio;
  QString PlayingFile;

  QLineEdit* txtTitle = nullptr;
  QLineEdit* txtArtist = nullptr;
  QLineEdit* txtAlbum = nullptr;
  QLineEdit* txtYear = nullptr;
  QLineEdit* Txtcomment = nullptr;
  GenreList* cboGenre = nullptr;
  std::array<QCheckBox*, 4> chkTags{};
  QPlainTextEdit* txtLyrics = nullptr;
  common::ElidedLabel* lblfile = nullptr;
  QLabel* lblMPEGInfo = nullptr;
  QTreeWidget* listRef = nullptr;
  QPushButton* cmdApply = nullptr;
  QPushButton* cmdCancel = nullptr;
  QProgressBar* pbprogress = nullptr;
  QTabWidget* TabStrip = nullptr;
  std::array<QWidget*, 2> pictab{};
  // The frame of the ID3v1 fields, which the lyrics view may cover while the song plays.
  QGroupBox* id3Fields = nullptr;
  QMenu* btnParcourTx = nullptr;
  QAction* btnParcourSon = nullptr;
  QAction* btnParcourTxt = nullptr;
  QAction* Savet = nullptr;
  QAction* Save_Lrc = nullptr;
  QAction* cmdOK = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdUndo = nullptr;
  std::array<QPushButton*, 5> cmdPlayer{};
  QTimer* playTimer = nullptr;
  QLabel* lblTiempoT = nullptr;
  QLabel* lblDuracion = nullptr;
  QWidget* picSliderRep = nullptr;
  QWidget* picSliderVol = nullptr;
  QLabel* positionThumb = nullptr;  // imgNormal(15)
  QLabel* volumeThumb = nullptr;    // imgNormal(16)
  QLabel* lblvol = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The columns of a file list row after the file's own.
  enum ListColumn { kTitleColumn = 1, kArtistColumn, kAlbumColumn, kYearColumn, kGenreColumn, kLyricsColumn, kCommentColumn };

  void buildLayout();
  void buildTagPane(QWidget* pane);
  void buildLyricsPane(QWidget* pane);
  void buildPlayer(QWidget* parent);
  void connectHandlers();

  // Showing a file: what both openers share, around the steps where they differ.
  void showFile(const QString& file, bool handOff);
  void loadCompanionLyrics(bool handOff);
  // Shows the hand-off file when a conversion run has left one.
  void showHandOff();
  void Fill_Genre_List();
  void Clear_Tag_Fields(bool enable);
  void Update_List_Row();
  // The texts a file list row holds, from its title column on, as the fields show them now.
  QStringList fieldTexts() const;
  bool hasUnsavedEdits() const;
  // Makes CurrentFile a file that still holds the song shown: a hand-off file that a later run
  // has replaced or removed leaves the song at the output name it was delivered to. False when
  // that file no longer holds it either.
  bool followShownSong();
  // The shown hand-off file's output name becomes the file shown and saved.
  void moveToDeliveredFile();
  void Clear_File_List();
  QTreeWidgetItem* rowOf(const QString& file) const;
  // A tracked change: the row follows the fields, and Save is enabled.
  void fieldEdited();
  // The user has chosen an entry of the genre list, with the mouse or the keys.
  void userChoseGenre();
  void setLyricsText(const QString& text);
  void appendLyrics(const QString& text);
  void resetUndo();
  QString handOffFile(const QString& name) const;
  // Deletes the hand-off files on Exit; the MP3 only when the output name holds the same bytes.
  void deleteHandOffFiles();
  void unload();

  bool Play_File(const QString& file);
  void Pause_Player();
  void Volume_Thumb_Down(float y);
  void Volume_Thumb_Move(float y);
  // The position thumb's left for a time (seconds) and the time for a left.
  double timeAtThumb(double left) const;

  TagEditorHost* host_;
  bool unloading_ = false;
  // The song shown (a digest of its audio), the output name a save delivers it to (only for the
  // hand-off file), and the fields as last shown or saved.
  QByteArray shownAudio_;
  QString deliveryName_;
  QStringList savedFields_;
  bool lyricsFromCode_ = false;
  // The user has chosen a genre in the list since the file was shown. Until then a save keeps
  // the genre the file holds, which the list may have no entry for.
  bool genreChosen_ = false;

  // Where each "Add" put its tag: a cursor that follows later edits, and the tag's text.
  struct InsertedTag {
    QTextCursor start;
    QString tag;
  };
  std::vector<InsertedTag> UndoPositions;

  // The save.
  QString SavedPlayerState;
  std::int32_t SavedPosition = 0;
  bool ReleasedFromOwnPlayer = false;

  // The drags.
  bool Dragging = false;
  float PressedX = 0;
  float ThumbLeft = 1;
  bool VolumeDragging = false;
  float PressedY = 0;
  float ThumbTop = 8;
};

// Shows the one tag editor (loading it first when it is not loaded), owned by owner.
void ShowTagEditor(TagEditorHost* host, QWidget* owner);
// Shows the file a conversion run has just handed over: the editor loads with it, or, when it is
// already loaded, shows it in place of the file it holds.
void ShowHandOffInTagEditor(TagEditorHost* host, QWidget* owner);
// The loaded editor, or null.
frmTags* LoadedTagEditor();

// The MPEG information text of a record.
QString mpegInformation(const Mp3Info& info);

}  // namespace tags
