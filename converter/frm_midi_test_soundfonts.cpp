// SoundFonts of their own for single channels, the main SoundFont's replacement, the drum kits
// of the drum channel, and the two switches the render and playback restart read.

#include "common/drum_kits.h"
#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "converter/live_events.h"
#include "platform/forms/wait_cursor.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/waits.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace sondrel {
namespace {

// Where the per-channel dialog starts while no SoundFont folder is known: the system's own.
const QString kSystemSoundFontFolder = QStringLiteral("/usr/share/sounds/sf2");
constexpr std::int32_t kDrumBank = 128;
constexpr std::int32_t kEveryPreset = -1;
// The default set for streams created later always gets this many entries.
constexpr DWORD kDefaultSetEntries = 16;

std::optional<QString> askForSoundFont(const QString& initialFolder) {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Open;
  request.title = QStringLiteral("Load SoundFonts");
  request.filter = QStringLiteral("Soundfonts (sf2)|*.sf2");
  request.initialFolder = initialFolder;
  request.flags = forms::OFN_EXPLORER | forms::OFN_FILEMUSTEXIST | forms::OFN_HIDEREADONLY;
  const forms::FileDialogResult result = forms::dialogs().fileDialog(request);
  if (result.cancelled) return std::nullopt;
  return result.fileName;
}

HSOUNDFONT loadFont(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  return BASS_MIDI_FontInit(utf8.constData(), 0);
}

QString fontLoadFailure(const QString& path) {
  return QStringLiteral("Can't load the SoundFont ") + QFileInfo(path).fileName();
}

}  // namespace

void frmMidiTest::CmdSF2_Click(std::int16_t Index) {
  DrumKitChosen = false;
  FontChannel = Index;
  btnConvert->setEnabled(false);
  cmdsave->setEnabled(false);
  const QString startFolder = SoundFontFolder.isEmpty() ? kSystemSoundFontFolder : SoundFontFolder;
  SoundFontFolder.clear();
  const std::optional<QString> path = askForSoundFont(startFolder);
  if (!path) return;
  SoundFontFolder = path->left(path->lastIndexOf(QLatin1Char('/')) + 1);
  // A file that cannot be loaded leaves the channel with the SoundFont it has.
  const HSOUNDFONT font = loadFont(*path);
  if (font == 0) {
    Error_(fontLoadFailure(*path));
    return;
  }
  // The main SoundFont is loaded afresh; should its file have gone since, the loaded one stays.
  if (const HSOUNDFONT main = loadFont(MainFontPath); main != 0) {
    BASS_MIDI_FontFree(MainFont);
    MainFont = main;
    MainFontSpec = {MainFont, kEveryPreset, 0};
  }
  NewFont = font;

  const auto channel = static_cast<std::size_t>(Index);
  HSOUNDFONT dropped = 0;
  if (!ChannelHasFont[channel]) {
    const auto slot = static_cast<std::size_t>(FontCount);
    ChannelFontSlot[channel] = FontCount;
    ChannelFonts[slot] = NewFont;
    ChannelHasFont[channel] = true;
    ChannelPresets[slot] = ChannelState[channel].Program;
    // Every per-channel entry is written again; the drum channel's entry is bound to the drum bank
    // right after the first entry, and the entries written after that keep its bank.
    for (std::size_t i = 0; i <= slot; ++i) {
      FontList[i].font = ChannelFonts[i];
      FontList[i].preset = ChannelPresets[i];
      if (i == 0) SoloDrum();
    }
    ++FontCount;
  } else {
    const auto slot = static_cast<std::size_t>(ChannelFontSlot[channel]);
    const std::int16_t program = ChannelState[channel].Program;
    dropped = ChannelFonts[slot];
    ChannelFonts[slot] = NewFont;
    ChannelPresets[slot] = program;
    FontList[slot].font = NewFont;
    FontList[slot].preset = program;
  }
  FontList[static_cast<std::size_t>(FontCount)] = {MainFont, kEveryPreset, 0};
  {
    const forms::WaitCursor busy;
    BASS_MIDI_StreamSetFonts(0, FontList.data(), kDefaultSetEntries);
    BASS_MIDI_StreamSetFonts(modMidiTest::chan, FontList.data(), static_cast<DWORD>(FontCount + 1));
  }
  // The channel's previous SoundFont is in no list any more.
  if (dropped != 0) BASS_MIDI_FontFree(dropped);
  SldVol_Scroll();
}

void frmMidiTest::SoloDrum() {
  if (FontChannel != kDrumChannel) return;
  FontList[static_cast<std::size_t>(ChannelFontSlot[kDrumChannel])] = {NewFont, 0, kDrumBank};
  FontChannel = 0;
}

void frmMidiTest::dropChannelFonts() {
  for (std::size_t i = 0; i < ChannelFonts.size(); ++i) {
    ChannelHasFont[i] = false;
    FontList[i] = {0, 0, 0};
    if (ChannelFonts[i] != 0) BASS_MIDI_FontFree(ChannelFonts[i]);
    ChannelFonts[i] = 0;
  }
}

void frmMidiTest::btnreplace_Click() {
  btnConvert->setEnabled(false);
  cmdsave->setEnabled(false);
  const std::optional<QString> path = askForSoundFont(QString());
  if (!path) return;
  // A file that cannot be loaded leaves the main SoundFont as it is.
  const HSOUNDFONT font = loadFont(*path);
  if (font == 0) {
    Error_(fontLoadFailure(*path));
    return;
  }
  BASS_MIDI_FontFree(MainFont);
  MainFont = font;
  MainFontPath = *path;
  MainFontSpec = {MainFont, kEveryPreset, 0};
  {
    const forms::WaitCursor busy;
    BASS_MIDI_StreamSetFonts(0, &MainFontSpec, 1);
    BASS_MIDI_StreamSetFonts(modMidiTest::chan, &MainFontSpec, 1);
  }
  SldVol_Scroll();
}

void frmMidiTest::Drum() {
  LstDrum->clear();
  CmdDrum->show();
  DrumKitNames.clear();
  DrumKitPresets.clear();
  for (const common::DrumKit& kit : common::drumKitsOf(MainFont)) {
    LstDrum->addItem(kit.name);
    DrumKitNames.append(kit.name);
    DrumKitPresets.push_back(kit.preset);
  }
}

void frmMidiTest::LstDrum_Click() {
  const int row = LstDrum->currentRow();
  if (row < 0 || row >= DrumKitNames.size()) return;
  const int channel = SelectedChannel;
  sendLiveEvent(channel, MIDI_EVENT_PROGRAM, static_cast<DWORD>(DrumKitPresets[static_cast<std::size_t>(row)]));
  Label3[kDrumChannel]->setText(DrumKitNames[row]);
  forms::doEvents();
  Option1[static_cast<std::size_t>(channel)]->setChecked(false);
}

void frmMidiTest::CmdDrum_Click() {
  DrumKitChosen = true;
  CmdDrum->hide();
  LstDrum->hide();
}

void frmMidiTest::CmdMulti_Click() {
  MultiFontMode = true;
  btnConvert->setEnabled(true);
  CmdVqr->setEnabled(true);
}

void frmMidiTest::CkPg_Click() {
  // A box without a title of its own shows the program's title.
  forms::MsgBox(CkPg->isChecked() ? QStringLiteral("Program Change & Volume Disabled")
                                  : QStringLiteral("Program Change & Volume Enabled"),
                forms::vbExclamation);
}

}  // namespace sondrel
