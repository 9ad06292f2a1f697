// The tag editor's controls: the menu, the two panes of the tab strip (tag fields and file list;
// lyrics with Add and Undo), the player's buttons, thumbs and time labels, Save and Cancel.

#include "tags/frm_tags.h"

#include "common/elided_label.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tags {
namespace {

// ID3v1 gives title, artist, album and comment 30 bytes each and the year 4. QLineEdit counts
// UTF-16 units, not bytes, so the two limits agree only for text stored at one byte per character.
constexpr int kTextFieldLength = 30;
constexpr int kYearLength = 4;
// Milliseconds, so a running player timer ticks about ten times a second.
constexpr int kPlayerInterval = 100;
// The player's tracks and thumbs, in pixels.
constexpr int kPositionTrackWidth = 139;
constexpr int kTrackThickness = 17;
// With a track of 139 pixels, the thumb lies wholly inside it for lefts from 0 to 139 - 9 = 130.
constexpr int kPositionThumbWidth = 9;
constexpr int kVolumeTrackHeight = 98;
constexpr int kVolumeThumbHeight = 9;
// Equal to the starting value of ThumbTop in the class, as the left of 1 given to the position
// thumb equals ThumbLeft. Change each pair together, or the drag state starts out different from
// what is drawn.
constexpr int kVolumeThumbStartTop = 8;
constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 520;
// Of the fixed 900 pixels this leaves 355 for the lyrics column, the margins and the spacing.
constexpr int kTagColumnWidth = 545;
constexpr int kPlayerButtonWidth = 64;

// The field is made without a parent; the layout that takes it in hands it to the widget it is
// laid out on, which then deletes it.
QLineEdit* textField(int maxLength) {
  auto* field = new QLineEdit;
  field->setMaxLength(maxLength);
  return field;
}

// A time label as wide as the longest time it shows, so that an hour's digits move nothing.
QLabel* timeLabel() {
  auto* label = new QLabel(QStringLiteral("00:00"));
  label->setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 2);
  return label;
}

// A plain child widget shows its parent's background, so the fill has to be switched on for the
// dark colour to appear.
QWidget* track(QWidget* parent, int width, int height) {
  auto* widget = new QWidget(parent);
  widget->setFixedSize(width, height);
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(64, 64, 64));
  widget->setPalette(palette);
  return widget;
}

// The thumb is a child of its track and in no layout, so move() places it in the track's own
// coordinates and no relayout puts it back. It sets its own colour because it would otherwise
// inherit the track's dark palette.
QLabel* thumb(QWidget* trackWidget, int width, int height) {
  auto* label = new QLabel(trackWidget);
  label->resize(width, height);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, QColor(200, 200, 200));
  label->setPalette(palette);
  return label;
}

}  // namespace

void GenreList::showPopup() {
  // Emitted before the list opens: the connected handler runs to its end first and still finds the
  // entry that was current before the user picks another.
  emit droppedDown();
  QComboBox::showPopup();
}

// Creates the controls and must run before connectHandlers, which connects through the pointers
// set here and in the build functions it calls.
void frmTags::buildLayout() {
  setWindowTitle(QString(52, u' ') + QStringLiteral("Welmoth  ID3 Tag & LyricsEditor  V.1.0"));
  btnParcourTx = menuBar()->addMenu(QStringLiteral("&File"));
  btnParcourSon = btnParcourTx->addAction(QStringLiteral("&Open Mp3 Audio File"));
  btnParcourTxt = btnParcourTx->addAction(QStringLiteral("&Load Text"));
  Savet = btnParcourTx->addAction(QStringLiteral("Save Text"));
  Save_Lrc = btnParcourTx->addAction(QStringLiteral("Save Lyrics"));
  btnParcourTx->addSeparator();
  cmdOK = btnParcourTx->addAction(QStringLiteral("&Exit"));
  btnParcourTxt->setEnabled(false);
  Savet->setEnabled(false);
  Save_Lrc->setEnabled(false);

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  // The tag column has one width whatever file it shows, so the lyrics column and the player
  // beside it never move.
  auto* tagColumn = new QWidget;
  tagColumn->setFixedWidth(kTagColumnWidth);
  auto* left = new QVBoxLayout(tagColumn);
  left->setContentsMargins(0, 0, 0, 0);
  TabStrip = new QTabWidget;
  pictab[0] = new QWidget;
  pictab[1] = new QWidget;
  TabStrip->addTab(pictab[0], QStringLiteral("Tag"));
  TabStrip->addTab(pictab[1], QStringLiteral("Files"));
  buildTagPane(pictab[0]);
  auto* filesLayout = new QVBoxLayout(pictab[1]);
  listRef = new QTreeWidget;
  listRef->setHeaderLabels({QStringLiteral("FILE"), QStringLiteral("TITLE"), QStringLiteral("ARTIST"),
                            QStringLiteral("ALBUM"), QStringLiteral("YEAR"), QStringLiteral("GENRE"),
                            QStringLiteral("LYRICS"), QStringLiteral("COMMENT")});
  listRef->setRootIsDecorated(false);
  filesLayout->addWidget(listRef);
  left->addWidget(TabStrip);
  // A long path ends in "…" on one line; the tooltip holds all of it.
  lblfile = new common::ElidedLabel;
  left->addWidget(lblfile);
  pbprogress = new QProgressBar;
  // A range of 0 to 1 keeps the bar at a definite value; 0 to 0 would make Qt show a moving busy
  // indicator.
  pbprogress->setRange(0, 1);
  // Its room stays while it is hidden, so a save moves nothing.
  QSizePolicy progressRoom = pbprogress->sizePolicy();
  progressRoom.setRetainSizeWhenHidden(true);
  pbprogress->setSizePolicy(progressRoom);
  pbprogress->hide();
  left->addWidget(pbprogress);
  auto* buttons = new QHBoxLayout;
  cmdApply = new QPushButton(QStringLiteral("Save"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"));
  buttons->addWidget(cmdApply);
  buttons->addWidget(cmdCancel);
  left->addLayout(buttons);
  columns->addWidget(tagColumn);

  auto* right = new QVBoxLayout;
  // This only creates txtLyrics, which is null until then, so the call has to come before the box
  // is added to the column.
  buildLyricsPane(central);
  right->addWidget(txtLyrics);
  auto* stamping = new QHBoxLayout;
  cmdAdd = new QPushButton(QStringLiteral("Add"));
  cmdUndo = new QPushButton(QStringLiteral("Undo"));
  // UndoPositions starts empty. cmdAdd_Click enables the button with the first tag it records, and
  // it goes off again when the last one is taken back or the list is reset.
  cmdUndo->setEnabled(false);
  stamping->addWidget(cmdAdd);
  stamping->addWidget(cmdUndo);
  right->addLayout(stamping);
  auto* player = new QWidget;
  buildPlayer(player);
  right->addWidget(player);
  // Joining the outer layout gives the buttons and the player, made without parents, to the
  // central widget.
  columns->addLayout(right);
  setCentralWidget(central);
  setFixedSize(kWindowWidth, kWindowHeight);
}

void frmTags::buildTagPane(QWidget* pane) {
  auto* layout = new QVBoxLayout(pane);
  id3Fields = new QGroupBox(QStringLiteral("ID3v1"));
  auto* fields = new QFormLayout(id3Fields);
  txtTitle = textField(kTextFieldLength);
  txtArtist = textField(kTextFieldLength);
  txtAlbum = textField(kTextFieldLength);
  txtYear = textField(kYearLength);
  Txtcomment = textField(kTextFieldLength);
  cboGenre = new GenreList;
  // The index decides the field: 0 artist, 1 album, 2 year, 3 genre. The rows below and the index
  // passed to chkTags_Click both rely on this order; title and comment have no box.
  for (QCheckBox*& box : chkTags) box = new QCheckBox;
  const auto withBox = [](QWidget* field, QCheckBox* box) {
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(field);
    rowLayout->addWidget(box);
    return row;
  };
  fields->addRow(QStringLiteral("Title:"), txtTitle);
  fields->addRow(QStringLiteral("Artist:"), withBox(txtArtist, chkTags[0]));
  fields->addRow(QStringLiteral("Album:"), withBox(txtAlbum, chkTags[1]));
  fields->addRow(QStringLiteral("Year:"), withBox(txtYear, chkTags[2]));
  fields->addRow(QStringLiteral("Genre:"), withBox(cboGenre, chkTags[3]));
  fields->addRow(QStringLiteral("Comment:"), Txtcomment);
  layout->addWidget(id3Fields);
  auto* mpeg = new QGroupBox(QStringLiteral("MPEG Info"));
  auto* mpegLayout = new QVBoxLayout(mpeg);
  lblMPEGInfo = new QLabel;
  // A file's information never widens the column.
  lblMPEGInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  mpegLayout->addWidget(lblMPEGInfo);
  layout->addWidget(mpeg);
}

void frmTags::buildLyricsPane(QWidget* parent) {
  txtLyrics = new QPlainTextEdit(parent);
  // Without wrapping, one line of lyrics is one row on screen, which matches cmdAdd_Click stamping
  // the whole text block the caret is in.
  txtLyrics->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void frmTags::buildPlayer(QWidget* parent) {
  // The buttons above the time labels and the position track, the volume track and its label
  // beside them: each control has a place and size of its own whatever it shows.
  auto* layout = new QGridLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  const QStringList captions = {QStringLiteral("<<"), QStringLiteral("Play"), QStringLiteral("Pause"),
                                QStringLiteral("Stop"), QStringLiteral(">>")};
  // The position in captions is also the index cmdPlayer_Click receives: 0 "<<", 1 Play, 2 Pause,
  // 3 Stop, 4 ">>". The list needs an entry for each button in the array.
  for (std::size_t i = 0; i < cmdPlayer.size(); ++i) {
    cmdPlayer[i] = new QPushButton(captions[static_cast<qsizetype>(i)]);
    cmdPlayer[i]->setFixedWidth(kPlayerButtonWidth);
    buttons->addWidget(cmdPlayer[i]);
  }
  buttons->addStretch();
  // Hidden buttons take no room in the row, so Play stands at its left edge.
  cmdPlayer[0]->hide();
  cmdPlayer[4]->hide();
  for (int i = 1; i <= 3; ++i) cmdPlayer[static_cast<std::size_t>(i)]->setEnabled(false);
  layout->addLayout(buttons, 0, 0, 1, 2);
  auto* times = new QVBoxLayout;
  lblTiempoT = timeLabel();
  lblDuracion = timeLabel();
  times->addWidget(lblTiempoT);
  times->addWidget(lblDuracion);
  layout->addLayout(times, 1, 0, Qt::AlignVCenter);
  picSliderRep = track(parent, kPositionTrackWidth, kTrackThickness);
  positionThumb = thumb(picSliderRep, kPositionThumbWidth, kTrackThickness);
  positionThumb->move(1, 0);
  layout->addWidget(picSliderRep, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
  picSliderVol = track(parent, kTrackThickness, kVolumeTrackHeight);
  volumeThumb = thumb(picSliderVol, kTrackThickness, kVolumeThumbHeight);
  volumeThumb->move(0, kVolumeThumbStartTop);
  layout->addWidget(picSliderVol, 0, 2, 2, 1);
  lblvol = new QLabel(QStringLiteral("Volume"));
  layout->addWidget(lblvol, 0, 3, 2, 1, Qt::AlignVCenter);
  // Column 4 holds nothing and takes the spare width, so the columns before it are not stretched
  // apart.
  layout->setColumnStretch(4, 1);
  // The timer is only set up here, not started; its parent, the window, deletes it.
  playTimer = new QTimer(this);
  playTimer->setInterval(kPlayerInterval);
  // Labels have no press or drag signals, so the window's eventFilter receives the thumbs' events.
  // The filter is set on the thumbs alone, not on their tracks.
  positionThumb->installEventFilter(this);
  volumeThumb->installEventFilter(this);
}

void frmTags::connectHandlers() {
  connect(btnParcourSon, &QAction::triggered, this, &frmTags::btnParcourSon_Click);
  connect(btnParcourTxt, &QAction::triggered, this, &frmTags::btnParcourTxt_Click);
  connect(Save_Lrc, &QAction::triggered, this, &frmTags::Save_Lrc_Click);
  connect(cmdOK, &QAction::triggered, this, &frmTags::cmdOK_Click);
  connect(cmdApply, &QPushButton::clicked, this, &frmTags::cmdApply_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTags::cmdCancel_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmTags::cmdAdd_Click);
  connect(cmdUndo, &QPushButton::clicked, this, &frmTags::cmdUndo_Click);
  connect(cboGenre, &GenreList::droppedDown, this, &frmTags::cboGenre_DropDown);
  // currentIndexChanged also comes when code changes the entry, so it cannot tell a user's choice
  // from a file being shown.
  connect(cboGenre, &QComboBox::currentIndexChanged, this, &frmTags::cboGenre_Click);
  // activated comes only from the user, and also when the entry picked is the one already current,
  // where currentIndexChanged stays silent.
  connect(cboGenre, &QComboBox::activated, this, &frmTags::userChoseGenre);
  for (std::size_t i = 0; i < chkTags.size(); ++i) {
    // The index is captured by value because the loop variable is gone by the time the box is
    // toggled. toggled also reports a change of state made by code.
    connect(chkTags[i], &QCheckBox::toggled, this, [this, i] { chkTags_Click(static_cast<int>(i)); });
  }
  for (std::size_t i = 0; i < cmdPlayer.size(); ++i) {
    connect(cmdPlayer[i], &QPushButton::clicked, this, [this, i] { cmdPlayer_Click(static_cast<int>(i)); });
  }
  connect(playTimer, &QTimer::timeout, this, &frmTags::playTimer_Timer);
  // Every edit counts, typed, pasted or dropped; text the window sets itself does not.
  for (QLineEdit* field : {txtTitle, txtArtist, txtAlbum, txtYear, Txtcomment}) {
    connect(field, &QLineEdit::textEdited, this, &frmTags::fieldEdited);
  }
  // QPlainTextEdit has no signal for user edits alone, so lyricsFromCode_ marks text set by the
  // window. Tags put in by Add or removed by Undo go through a cursor without that flag and so
  // count as edits.
  connect(txtLyrics, &QPlainTextEdit::textChanged, this, [this] {
    if (!lyricsFromCode_) fieldEdited();
  });
}

}  // namespace tags
