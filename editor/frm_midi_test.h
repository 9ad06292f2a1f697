#pragma once
// Partivo's main window: opens a MIDI file into a playing stream and into the MIDI document,
// plays it through one SoundFont, and carries the sixteen channel strips.

#include "common/drum_kits.h"
#include "editor/channel_records.h"
#include "editor/event_numbers.h"
#include "platform/audio/bassmidi.h"
#include "platform/midifile/midifile.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTimer;

namespace common {
class ElidedLabel;
}

namespace partivo {

template <typename Control>
using ChannelControls = std::array<Control*, kChannelCount>;

// The drum-kit names read from the SoundFont: entries 0 to 127 for the kits found, 128 unused.
inline constexpr int kDrumKitNameCount = 129;
// InstrumentName's fixed length.
inline constexpr int kInstrumentNameLength = 16;

class frmMidiTest : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the controls with their design settings, then runs the start-up sequence.
  frmMidiTest();
  ~frmMidiTest() override;

  // ---- Start-up, device and shutdown (frm_midi_test_startup.cpp) ----
  void Form_Initialize();
  void inizio();
  void PerPausa();
  void Error_(const QString& es);
  void Mnuexit_Click();
  void Form_QueryUnload(std::int16_t& Cancel);

  // True once the start-up sequence has opened the device and passed the version check.
  bool started() const { return started_; }

  // ---- Opening a MIDI file (frm_midi_test_open.cpp, frm_midi_test_scans.cpp) ----
  void cmdOpenFP_Click();
  // Loads the window's file into the document and scans it; false (reported) when it cannot.
  bool OpenMidiDocument();
  // Sets CurrentChannel from the selected event's status: program changes, control changes.
  void channel();
  void ControlC();

  // ---- Transport, position and SoundFont (frm_midi_test_transport.cpp, _soundfont.cpp) ----
  void CmdPlay_Click();
  void CmdPause_Click();
  void cmdStop_Click();
  void sldPosition_MouseDown();
  void sldPosition_MouseUp();
  void tmrMidiTest_Timer();
  void TimTps_Timer();
  void Tmrlbl_Timer();
  void btnreplace_Click();
  void SldVol_Scroll();
  void sldVolume_Scroll();
  // The format number of the window's file (0, 1 or 2 for a Standard MIDI File), kept in FileFormat.
  void TipoFile();

  // ---- Karaoke-to-MIDI conversion (frm_midi_test_karaoke.cpp) ----
  void CmdConvert_Click();
  // Once per conversion, writes the fixed-text lyric: in place of the selected text event when that
  // is a header line, else as a new first event at tick 0, so that no word is lost and no event
  // moves. EventCursor and the selection follow the selected event.
  bool abilito();
  // Turns the selected text event into a lyric, with a line break before it when its text began
  // with "\" or "/".
  bool MODIFICOKar();

  // ---- Channel records and strips (frm_midi_test_channels.cpp) ----
  void ZeroVariables();

  // ---- Tempo and transposition (frm_midi_test_pitch_tempo.cpp) ----
  void Sldtone_Change();
  void lblPitch_Click();
  void cmdcopy_Click();
  // Moves the note at EventCursor of the current track by TransposeAmount; false when the note
  // would leave 0 to 127 and is left as it is.
  bool PitchMod();
  void Stempo_Change();
  void CmdTempo_Click();

  // ---- Event list (frm_midi_test_messages.cpp) ----
  void MessageList_Click();
  void CmdModifyMessage_Click();
  // Modify with the "Message:" and "Data1:" boxes only.
  void MODIFICO();

  // ---- Saving (frm_midi_test_saving.cpp) ----
  void CmdSave_Click();
  void CmdAs_Click();

  // ---- Channel mixer and channel scan (frm_midi_test_mixer.cpp) ----
  void Check1_Click(std::int16_t Index);
  void Label2_Click(std::int16_t Index);
  void Slider2_Change(std::int16_t Index);
  void Slider4_Change(std::int16_t Index);
  void Slider3_Change(std::int16_t Index);
  void Slider1_Change(std::int16_t Index);
  void Option1_Click(std::int16_t Index);
  void List3_Click();
  void LstDrum_Click();
  void CmdDrum_Click();
  // Presets the strips of the channels the opened file plays from its events.
  void readfile();
  // Writes value into the channel's located volume (controller 7) event while a song plays;
  // false (reported) when the document refused it.
  bool writeVolumeEvent(std::size_t channel, int value);
  // Writes program into the channel's located program-change event, or a new one at the start of
  // its track when it has none; false (reported) when the document refused it.
  bool writeProgramEvent(std::size_t channel, int program);
  // Selects the event at index of track while it still has status (and, from 0 up, that controller).
  bool locateChannelEvent(int track, int index, int status, int controller);
  // Inserts a channel message at the start of track; the tempo map and the channel scan follow the
  // events it moved.
  bool insertChannelEvent(int track, int status, int data1, int data2);
  // UpdateEvent, and the event's line in the list shows the written event.
  bool updateListedEvent();

  std::int16_t SelectedChannel = 0;
  std::uint8_t InstrumentClicks = 0;
  bool SoloActive = false;

  // ---- Instrument and drum-kit names (frm_midi_test_names.cpp) ----
  static QString GetPatch(std::int16_t n);
  void LoadPatches();
  void descrizionestrumenti(int n);
  void DrumVedo();
  void Drum();

  // ---- Small commands (frm_midi_test_small_commands.cpp) ----
  void Comout_Click();
  void Cominput_Click();
  void Sabout_Click();
  void Shelp_Click();
  void SelAudio_Click();
  void Combo2_Click();

  // The system mixer's playback and recording views.
  QPushButton* Comout = nullptr;
  QPushButton* Cominput = nullptr;
  // Hidden until "Select Audio Drive"; it holds nothing.
  QComboBox* cmbSelChange = nullptr;
  // Hidden, and nothing shows it.
  QComboBox* Combo2 = nullptr;

  // ---- Window variables ----
  HSTREAM chan = 0;               // the song's stream; keeps the freed stream's number after Stop
  HSOUNDFONT SoundFontHandle = 0;  // 0: no SoundFont loaded
  BASS_MIDI_FONT FontSpec{};      // the one-entry font list {SoundFontHandle, every preset, bank 0}
  bool DrumListStale = false;
  QString SoundFontPath;

  MidifileLib::Midifile Midifile1;
  QString CurrentFileName;   // the name chosen at the last open, MIDI or not
  QString FilePath;          // the MIDI file the stream and the document were opened from
  QString OpenDialogFolder;  // where the next open dialog starts: the last chosen file's folder
  std::uint8_t FileFormat = 0;
  std::vector<TempoMapEntry> TempoMap;  // at most kTempoMapCapacity entries
  ChannelLocatorTable ChannelLocators{};
  ChannelRecords ChannelState{};
  std::int16_t CurrentChannel = 0;

  bool IsPlaying = false;
  bool IsPaused = false;
  std::int32_t CurrentTempo = 0;
  std::int16_t CurrentBpm = 0;
  std::int16_t LastTempoStep = 0;
  std::int16_t TransposeAmount = 0;

  QString InstrumentName{kInstrumentNameLength, QLatin1Char(' ')};  // a name padded with spaces or cut
  std::array<QString, kDrumKitNameCount> DrumKitNames{};

  // The walks over the document's events (the transposition, the karaoke conversion), 1-based,
  // and the conversion's marks.
  std::int32_t EventCursor = 0;
  bool FirstLyricDone = false;
  std::uint8_t FirstLyricMark = 0;
  // How long the outside converter may run before it is stopped and the conversion fails.
  int ConverterTimeoutMs = 60000;

  // ---- Menus ----
  QMenu* mnuconf = nullptr;
  QAction* SelAudio = nullptr;
  QAction* Mmp3 = nullptr;
  QAction* Mnuexit = nullptr;
  QMenu* cvmenu = nullptr;
  QAction* Karamidi = nullptr;
  QAction* Shelp = nullptr;
  QAction* Sabout = nullptr;

  // ---- Transport, position and song facts ----
  QPushButton* cmdOpenFP = nullptr;
  QPushButton* CmdPlay = nullptr;
  QPushButton* CmdPause = nullptr;
  QPushButton* cmdStop = nullptr;
  QSlider* sldPosition = nullptr;
  QLabel* lblM = nullptr;
  QLabel* lblS = nullptr;
  QLabel* lblTime = nullptr;
  QLabel* LblTrack = nullptr;
  QLabel* LabelTempo = nullptr;
  QLabel* LabelTicks = nullptr;
  QLabel* LabelTimeSignature = nullptr;
  QTimer* tmrMidiTest = nullptr;
  QTimer* TimTps = nullptr;
  QTimer* Tmrlbl = nullptr;
  QTimer* Timer1 = nullptr;

  // ---- SoundFont, volumes and conversion ----
  QLabel* LblSfont = nullptr;
  QPushButton* btnreplace = nullptr;
  QSlider* SldVol = nullptr;
  QLineEdit* TextR = nullptr;
  QSlider* sldVolume = nullptr;
  QSlider* SldTurbo = nullptr;
  QPushButton* btnConvert = nullptr;
  QPushButton* CmdConvert = nullptr;

  // ---- Tempo and transposition ----
  QGroupBox* FramePitchTempo = nullptr;
  QScrollBar* Sldtone = nullptr;
  QLabel* lblPitch = nullptr;
  QPushButton* cmdcopy = nullptr;
  QScrollBar* Stempo = nullptr;
  QLineEdit* TxtTempo = nullptr;
  QLineEdit* TxtBPM = nullptr;
  QPushButton* CmdTempo = nullptr;
  QListWidget* LstTempo = nullptr;

  // ---- Messages and saving ----
  QGroupBox* FrameMessages = nullptr;
  QListWidget* MessageList = nullptr;
  QLineEdit* TimeEdit = nullptr;
  QLineEdit* MessageEdit = nullptr;
  QLineEdit* Data1Edit = nullptr;
  QLineEdit* Data2Edit = nullptr;
  QLineEdit* BufferEdit = nullptr;
  QLineEdit* MsgTextEdit = nullptr;
  QCheckBox* HexCheck = nullptr;
  QPushButton* CmdModifyMessage = nullptr;
  QPushButton* CmdInsertMessage = nullptr;
  QPushButton* CmdDeleteMessage = nullptr;
  // The track whose events the list shows (after a scan, the last one).
  int ListedTrack = 0;
  QPushButton* CmdSave = nullptr;
  QPushButton* CmdAs = nullptr;

  // ---- Karaoke and track options ----
  QCheckBox* Qorv = nullptr;
  QRadioButton* Opt = nullptr;
  QCheckBox* ChKwt = nullptr;
  QLineEdit* Text2 = nullptr;
  std::array<QLabel*, 1> LblExtr{};

  // ---- Channel strips, indexed by MIDI channel, and the instrument lists ----
  ChannelControls<QCheckBox> Check1{};
  ChannelControls<QLabel> Label2{};
  ChannelControls<QSlider> Slider2{};
  ChannelControls<QSlider> Slider4{};
  ChannelControls<QSlider> Slider3{};
  ChannelControls<QSlider> Slider1{};
  ChannelControls<QRadioButton> Option1{};
  ChannelControls<common::ElidedLabel> Label3{};
  QListWidget* List3 = nullptr;
  QListWidget* LstDrum = nullptr;
  QPushButton* CmdDrum = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Layout (frm_midi_test_layout.cpp, frm_midi_test_strips_layout.cpp).
  void buildMenus();
  QWidget* buildTransport();
  QWidget* buildSongFacts();
  QWidget* buildPitchTempo();
  QWidget* buildMessages();
  QWidget* buildTrackOptions();
  QWidget* buildChannelStrips();
  void buildTimers();
  void connectHandlers();
  void connectMixer();
  void connectMessages();
  // Fills the event list with every event of track, one line each.
  void listTrackEvents(int track);
  // Rewrites the list line of the document's selected event, when the list shows its track, from
  // what the document now holds.
  void relistSelectedEvent();
  NumberBase numberBase() const;
  // The text a box shows for value, in the base HexCheck sets; a large hexadecimal value beeps.
  QString FormatNumber(std::int32_t value);
  void writeMessageBoxes(bool statusAndData1Only);
  // Asks for a name and saves the document under it: true when saved; a failure is reported, a
  // cancel says nothing.
  bool SaveMidiFileAs();
  QWidget* buildSmallCommands();
  void connectSmallCommands();
  void OpenPlaybackMixer();
  void OpenRecordingMixer();
  void centreOnScreen();

  // Karaoke conversion (frm_midi_test_karaoke.cpp): the converter's run into the document, the
  // walk over it, and the save of its result; each reports its own failure and returns false.
  bool openConvertedSong(const QString& karaoke);
  bool rewriteKaraokeTexts();
  bool saveConvertedSong(const QString& proposedName);

  // Opening (frm_midi_test_open.cpp).
  void forgetDocument();
  void showSongLength();

  // Scans of the opened document (frm_midi_test_scans.cpp).
  void ScanTempoMap();
  void ScanTimeSignature();
  void ScanTracks();

  // Start-up and the SoundFont (frm_midi_test_startup.cpp, frm_midi_test_soundfont.cpp).
  void loadDefaultSoundFont();
  void useSoundFont(HSOUNDFONT font);

  // Names (frm_midi_test_names.cpp): rereads the kits of the SoundFont into DrumKitNames and
  // returns them, in preset order.
  std::vector<common::DrumKit> refreshDrumKitNames();

  bool started_ = false;
  bool converting_ = false;  // a karaoke conversion waits for its converter
};

// The one editor window of the process.
frmMidiTest& MidiTestWindow();
bool MidiTestWindowExists();
void UnloadMidiTestWindow();

}  // namespace partivo
