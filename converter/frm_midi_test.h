#pragma once
// Sondrel's main window: the mixer, transport and conversion controls over one MIDI song.

#include "converter/background_encode.h"
#include "converter/channel_state.h"
#include "encoder/c_lame_encoder.h"
#include "platform/audio/bassmidi.h"
#include "tags/tag_editor_host.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace common {
class ElidedLabel;
}

namespace sondrel {

class LyricLinesLabel;
class WaveFile;

inline constexpr int kChannelCount = 16;

template <typename Control>
using ChannelControls = std::array<Control*, kChannelCount>;

class frmMidiTest : public QMainWindow, private tags::TagEditorHost {
  Q_OBJECT

 public:
  // Builds the controls with their design settings, then runs the start-up sequence.
  frmMidiTest();
  ~frmMidiTest() override;

  // Start-up, device and shutdown.
  void Form_Initialize();
  void inizio();
  void Font_General();
  void PerPausa();
  void Error_(const QString& es);
  void Form_Unload(std::int16_t& Cancel);
  void Mnuexit_Click();

  // The settings file.
  void confload();
  // Reports a failure itself and returns false; nothing is written then.
  bool confsave();
  void Savec_Click();

  // True once the start-up sequence has passed its checks and opened the device.
  bool started() const { return started_; }

  // ---- Opening a song, transport, tempo, live lyrics (frm_midi_test_open.cpp, _transport.cpp, _lyrics.cpp) ----

  // Opening a song (frm_midi_test_open.cpp).
  void cmdOpenFP_Click();
  void KillTemp();
  void TipoFile();
  static QString GetFileName(const QString& fp);
  static QString RPP(const QString& fp);

  QString MidiPath;
  // The format word of the opened file's header (0, 1 or 2 for every file a stream opens).
  std::uint16_t MidiFormat = 0;

  // Transport, position and tempo (frm_midi_test_transport.cpp).
  void CmdPlay_Click();
  void Command1_Click();
  void cmdStop_Click();
  void Modify();
  void sldPosition_MouseDown();
  void sldPosition_MouseUp();
  void sldTempo_Scroll();
  void tmrMidiTest_Timer();

  bool Playing = false;
  bool Paused = false;
  bool Stopped = false;

  QLabel* Label7 = nullptr;
  QTimer* tmrMidiTest = nullptr;

  // Live lyrics (frm_midi_test_lyrics.cpp). The sync procedures hand each event's text to these
  // on the window thread: showLyric is LyricSync's display, captureLyric LyricSyncLrc's capture.
  void showLyric(const QString& text);
  void captureLyric(const QString& eventText);
  // Empties LyricDisplay and the lyric labels.
  void clearLyricDisplay();

  common::ElidedLabel* Label12 = nullptr;
  QLineEdit* Text2 = nullptr;
  // Live lyric capture: ticked, each playback captures its lyric lines and Stop writes them.
  QCheckBox* Qorv = nullptr;

 private:
  void connectOpenAndTransport();
  // Stream set-up shared by opening and playback restart.
  HSTREAM createSongStream(DWORD flags, DWORD freq) const;
  int showSongLength();
  void installEndSync();
  void installLyricSync();
  void installTempoSyncs();
  void sendMixerSettings();
  // One line text of an event (its CR and LF turned into line marks) into the capture.
  void captureText(const QString& text);
  void writeCapturedLyrics();

 public:

  // ---- Rendering to WAV, LRC extraction, conversion run and encoder presets (frm_midi_test_render.cpp, ...) ----

  // Created in the conversion row (frm_midi_test_layout.cpp) for opening, Play and Stop to enable
  // and disable; implemented by the rendering and conversion-run code.
  QPushButton* btnConvert = nullptr;
  QPushButton* cmdsave = nullptr;
  // Implemented by the rendering and conversion-run code; opening a song clears it.
  bool WaveRendered = false;
  // Implemented by the conversion-run code (the multi-SoundFont mode enables CmdVqr, the mixer's
  // reset disables it and selects OptK(0), "NoKaraoke").
  QPushButton* CmdVqr = nullptr;
  std::array<QRadioButton*, 3> OptK{};
  // The song file as the channel scan read it; the mixer's reset (Clear) empties it.
  QByteArray SongBytes;

  // Rendering to WAV (frm_midi_test_render.cpp). One render runs at a time, and playback stops
  // before one starts.
  void btnConvert_Click();
  // Opens the song as the decoding stream in chan with the window's SoundFonts, SoundFont volume
  // and equaliser; false, after telling the user, when the song cannot be opened.
  bool WaveCnt();
  // Offers a copy of the rendered file under a name the user chooses.
  void SaveWave();
  // The conversion run's render, without prompts: true once "newwave.wav" is complete and closed,
  // false after telling the user what failed.
  bool MidiMp3();
  // Completes the header of the file a render is writing and closes it; nothing when none is.
  void FinishWaveFile();

  std::int32_t WaveLength = 0;
  QLabel* lblStrFile = nullptr;
  QLabel* lblPos = nullptr;
  // The wait labels: 0 of the conversion run, 1 of the Wave render.
  std::array<QLabel*, 2> LblExtr{};
  QCheckBox* ChTrk = nullptr;

  // Lyrics extraction to LRC files (frm_midi_test_lrc.cpp).
  // Writes the song's lyrics into "SYNCRO.LRC"; false, after telling the user, when it could not.
  bool CmdLyric_Click();
  void Mmp3_Click();
  void Lrc_batch();

  QPushButton* CmdLyric = nullptr;

  // Conversion run and encoder presets (frm_midi_test_conversion.cpp).
  void cmdsave_Click();
  void cboOption_Click();
  void OptK_Click(std::int16_t Index);
  void CmbFreq_Click();
  void Combo2_Click();
  void CmdVqr_Click();
  void QorvK_Click();

  std::unique_ptr<encoder::cLameEncoder> m_cEncoder;
  // The MP3 name confirmed in the last run's save dialog: the tag editor delivers the tagged file
  // there. Empty until a run gets past that dialog.
  QString Mp3OutputName;
  QComboBox* cboOption = nullptr;
  QLabel* lblPreset = nullptr;
  QComboBox* Combo2 = nullptr;
  QProgressBar* Prog = nullptr;

 private:
  // Layout and connections of this section (frm_midi_test_conversion_layout.cpp).
  QWidget* buildEncoderOptions(QWidget* parent);
  void connectRender();
  void LoadEncoderPresets();
  // Shows the tag and lyrics editor frmTags, modeless, owned by owner (none from the Options
  // menu); it opens the hand-off files when the conversion run left them.
  void showTagEditor(QWidget* owner);
  // What the tag editor asks of the converter.
  QString handOffFolder() const override;
  QString mp3OutputName() const override;
  void enableAfterTagEditor() override;
  // True when no render runs and the user confirms; playback is stopped then.
  bool startConfirmed(const QString& title);
  // Renders the song into "newwave.wav"; with mp3Follows the MP3 is encoded alongside, for the
  // conversion run that encodes right after the render.
  bool renderSong(bool mp3Follows);
  void applyRenderFonts();
  void sendChosenDrumKit();
  bool writeSongLyrics(const QString& path, double timeScale);
  bool encodeHandOffWave();
  // The encoder settings of the conversion run as the window's lists stand now.
  EncoderSettings chosenEncoderSettings() const;
  // Moves the MP3 encoded during the render to mp3 when it was made with settings.
  bool takeBackgroundMp3(const QString& mp3, const EncoderSettings& settings);
  bool deliverMp3();
  void endRunWithoutMp3();

  // The file of the render that is running, for FinishWaveFile; null between renders.
  WaveFile* renderFile_ = nullptr;
  bool renderRunning_ = false;
  // The MP3 encoded alongside the conversion run's render, until the run takes it.
  std::unique_ptr<BackgroundEncode> backgroundEncode_;

 public:

  // ---- Mixer, equaliser and compressor, instruments, SoundFonts and drum kits (frm_midi_test_mixer.cpp, ...) ----

  // Channel mixer (frm_midi_test_mixer.cpp).
  void ZeroVariables();
  void Clear();
  void ReadFile();
  void Check1_Click(std::int16_t Index);
  void Label2_Click(std::int16_t Index);
  void Slider2_Change(std::int16_t Index);
  void Slider4_Change(std::int16_t Index);
  void Slider3_Change(std::int16_t Index);
  void Slider1_Change(std::int16_t Index);
  void Sldtone_Change();
  void StoneSingle_Change(std::int16_t Index);
  void LblPit_Click(std::int16_t Index);
  void lblPitch_Click();
  // The transposition event value a channel plays with: 100 plus the global shift plus the
  // channel's own shift (100 = none). Playback restart and the render send the same value.
  DWORD channelTranspose(int channel) const;

  std::array<ChannelRecord, kChannelCount> ChannelState{};
  bool SoloOn = false;

  // Equaliser, compressor and SoundFont volume (frm_midi_test_effects.cpp).
  static constexpr int kEqualizerBands = 7;
  void chkEqualizer_Click();
  void sldEQ_Change(std::int16_t Index);
  void sldEQ_Scroll(std::int16_t Index);
  void EqReset();
  void CmdReset_Click();
  void chkPhaser_Click();
  void sldPhaser_Scroll(std::int16_t Index);
  void SldVol_Scroll();

  HFX EqFx = 0;
  HFX CompressorFx = 0;

  QCheckBox* chkEqualizer = nullptr;
  std::array<QSlider*, kEqualizerBands> sldEQ{};
  QPushButton* CmdReset = nullptr;
  QCheckBox* chkPhaser = nullptr;
  // A control array whose only element is index 1, the compressor's gain.
  std::array<QSlider*, 2> sldPhaser{};

  // General MIDI names and instrument choice (frm_midi_test_instruments.cpp).
  QString GetPatch(std::int16_t P) const;
  void LoadPatches();
  void descrizionestrumenti(int numstr);
  void Option1_Click(std::int16_t Index);
  void List3_Click();

  std::int16_t SelectedChannel = 0;
  std::uint8_t ListClickCount = 0;
  QString InstrumentName;

  QListWidget* List3 = nullptr;
  ChannelControls<common::ElidedLabel> Label3{};

  // SoundFonts and drum kits (frm_midi_test_soundfonts.cpp).
  void CmdSF2_Click(std::int16_t Index);
  void btnreplace_Click();
  void Drum();
  void LstDrum_Click();
  void CmdDrum_Click();
  void SoloDrum();
  void CmdMulti_Click();
  void CkPg_Click();
  // The song-open reset of the per-channel SoundFonts: no channel keeps one, and their fonts are freed.
  void dropChannelFonts();

  // The per-channel SoundFonts by slot, then the main SoundFont; the entries after it hold font 0.
  std::array<BASS_MIDI_FONT, kChannelCount + 1> FontList{};
  std::int16_t FontCount = 0;
  std::array<HSOUNDFONT, kChannelCount> ChannelFonts{};       // by slot
  std::array<std::int16_t, kChannelCount> ChannelPresets{};   // by slot: the program the slot's font serves
  std::array<bool, kChannelCount> ChannelHasFont{};           // by channel
  std::array<std::int16_t, kChannelCount> ChannelFontSlot{};  // by channel
  std::int16_t FontChannel = 0;
  HSOUNDFONT NewFont = 0;
  QStringList DrumKitNames;         // the rows of LstDrum
  std::vector<int> DrumKitPresets;  // each row's preset in bank 128
  bool DrumKitChosen = false;
  bool MultiFontMode = false;

  ChannelControls<QPushButton> CmdSF2{};
  QPushButton* btnreplace = nullptr;
  QListWidget* LstDrum = nullptr;
  QPushButton* CmdDrum = nullptr;
  QPushButton* CmdMulti = nullptr;
  QCheckBox* CkPg = nullptr;

  // Window variables.
  HSOUNDFONT MainFont = 0;
  QString MainFontPath;
  BASS_MIDI_FONT MainFontSpec{};
  QString ConfigMarker;
  QString SoundFontFolder;
  std::int32_t OutputSampleRate = 0;
  std::int32_t Mp3BitRate = 0;

  // Menus.
  QMenu* mnuconf = nullptr;
  QAction* QorvK = nullptr;
  QAction* Snorma = nullptr;
  QAction* Mmp3 = nullptr;
  QAction* Savec = nullptr;
  QAction* Mnuexit = nullptr;
  QAction* Shelp = nullptr;
  QAction* Sabout = nullptr;

  // Menus and links that reach outside the window (frm_midi_test_links.cpp).
  void Sabout_Click();
  void Shelp_Click();
  void Snorma_Click();
  void Label6_Click();

  // The support address; a click writes it a mail.
  QLabel* Label6 = nullptr;

  // Channel strips, indexed by MIDI channel.
  ChannelControls<QRadioButton> Option1{};
  ChannelControls<QCheckBox> Check1{};
  ChannelControls<QLabel> Label2{};
  ChannelControls<QSlider> Slider2{};
  ChannelControls<QSlider> Slider4{};
  ChannelControls<QSlider> Slider3{};
  ChannelControls<QSlider> Slider1{};
  ChannelControls<QSlider> StoneSingle{};
  ChannelControls<QLabel> LblPit{};

  // Transport.
  QPushButton* cmdOpenFP = nullptr;
  QPushButton* CmdPlay = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdStop = nullptr;
  QSlider* sldPosition = nullptr;
  QLabel* lblTime = nullptr;
  common::ElidedLabel* LblSfont = nullptr;

  // Effects, SoundFont volume, transposition and tempo.
  QGroupBox* Frame1 = nullptr;
  QSlider* SldVol = nullptr;
  QLineEdit* TextR = nullptr;
  QSlider* Sldtone = nullptr;
  QLabel* lblPitch = nullptr;
  QSlider* sldTempo = nullptr;
  QLabel* lblBPM = nullptr;

  // Lyrics.
  QGroupBox* frameLyrics = nullptr;
  LyricLinesLabel* lblLyrics = nullptr;

  // Conversion.
  QComboBox* CmbFreq = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Layout: menus, transport, lyrics and conversion rows (frm_midi_test_layout.cpp).
  void buildMenus();
  QWidget* buildTransport();
  QWidget* buildLyrics();
  QWidget* buildConversion();
  QWidget* buildContactLink();
  void connectLinks();
  // Layout: channel strips and the effects frame (frm_midi_test_mixer_layout.cpp).
  QWidget* buildChannelStrips();
  QWidget* buildFrame1();
  void connectMixer();
  bool checkLibraryVersions();
  void shutDown();

  bool started_ = false;
};

// The one converter window of the process.
frmMidiTest& MidiTestWindow();
bool MidiTestWindowExists();
void UnloadMidiTestWindow();

}  // namespace sondrel
