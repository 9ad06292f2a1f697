// Instrument names of the General MIDI table and drum-kit names of the SoundFont.

#include "common/gm_names.h"
#include "editor/frm_midi_test.h"

#include <QListWidget>
#include <QPushButton>

namespace partivo {

QString frmMidiTest::GetPatch(std::int16_t n) { return common::gmInstrumentName(n).value_or(QString()); }

void frmMidiTest::LoadPatches() {
  for (int program = 0; program < common::kGmProgramCount; ++program) {
    List3->addItem(*common::gmInstrumentName(program));
  }
}

void frmMidiTest::descrizionestrumenti(int n) {
  if (const auto name = common::gmInstrumentName(n)) {
    InstrumentName = name->leftJustified(kInstrumentNameLength, QLatin1Char(' '), true);
  }
}

std::vector<common::DrumKit> frmMidiTest::refreshDrumKitNames() {
  std::vector<common::DrumKit> kits = common::drumKitsOf(SoundFontHandle);
  // Entries past the kits found keep what an earlier SoundFont wrote there.
  for (std::size_t k = 0; k < kits.size() && k + 1 < DrumKitNames.size(); ++k) DrumKitNames[k] = kits[k].name;
  return kits;
}

void frmMidiTest::DrumVedo() { refreshDrumKitNames(); }

void frmMidiTest::Drum() {
  if (!DrumListStale) return;
  LstDrum->clear();
  CmdDrum->show();
  for (const common::DrumKit& kit : refreshDrumKitNames()) LstDrum->addItem(kit.name);
  DrumListStale = false;
}

}  // namespace partivo
