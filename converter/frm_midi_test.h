#pragma once
// Sondrel's main window: the mixer, transport and conversion controls over one MIDI song.

#include "platform/audio/bassmidi.h"

#include <QMainWindow>
#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;

namespace sondrel {

inline constexpr int kChannelCount = 16;

template <typename Control>
using ChannelControls = std::array<Control*, kChannelCount>;

class frmMidiTest : public QMainWindow {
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

  // ---- Mixer, equaliser and compressor, instruments, SoundFonts and drum kits (frm_midi_test_mixer.cpp, ...) ----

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
  QLabel* LblSfont = nullptr;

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
  QLabel* lblLyrics = nullptr;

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
  // Layout: channel strips and the effects frame (frm_midi_test_mixer_layout.cpp).
  QWidget* buildChannelStrips();
  QWidget* buildFrame1();
  bool checkLibraryVersions();
  void shutDown();

  bool started_ = false;
};

// The one converter window of the process.
frmMidiTest& MidiTestWindow();
bool MidiTestWindowExists();
void UnloadMidiTestWindow();

}  // namespace sondrel
