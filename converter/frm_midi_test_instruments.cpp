// The General MIDI instrument names and the choice of a channel's instrument while the song plays.

#include "common/gm_names.h"
#include "common/elided_label.h"
#include "converter/frm_midi_test.h"
#include "converter/live_events.h"
#include "platform/forms/waits.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace sondrel {
namespace {

// The list's second counted click is the user's choice: the first is the preselection's own.
constexpr std::uint8_t kChoosingClick = 2;

}  // namespace

QString frmMidiTest::GetPatch(std::int16_t P) const { return common::gmInstrumentName(P).value_or(QString()); }

void frmMidiTest::LoadPatches() {
  for (std::int16_t program = 0; program < common::kGmProgramCount; ++program) List3->addItem(GetPatch(program));
}

void frmMidiTest::descrizionestrumenti(int numstr) {
  if (const auto name = common::gmInstrumentName(numstr)) InstrumentName = *name;
}

void frmMidiTest::Option1_Click(std::int16_t Index) {
  if (!Playing) return;
  ListClickCount = 0;
  if (Index == kDrumChannel) {
    Drum();
    LstDrum->show();
    CmdDrum->show();
    SelectedChannel = kDrumChannel;
    return;
  }
  List3->show();
  SelectedChannel = Index;
  // Preselecting the channel's instrument counts as the list's first click and sends it again,
  // also when the list still shows that row from an earlier choice.
  const QList<QListWidgetItem*> rows =
      List3->findItems(GetPatch(ChannelState[static_cast<std::size_t>(Index)].Program), Qt::MatchExactly);
  const int row = rows.isEmpty() ? -1 : List3->row(rows.front());
  if (row >= 0 && row == List3->currentRow()) {
    List3_Click();
  } else {
    List3->setCurrentRow(row);
  }
}

void frmMidiTest::List3_Click() {
  if (SelectedChannel == kDrumChannel) return;
  const int program = List3->currentRow();
  if (program < 0) return;
  const int channel = SelectedChannel;
  sendLiveEvent(channel, MIDI_EVENT_PROGRAM, static_cast<DWORD>(program));
  forms::doEvents();
  ChannelRecord& record = ChannelState[static_cast<std::size_t>(channel)];
  record.Program = static_cast<std::int16_t>(program);
  record.ProgramSet = -1;
  if (++ListClickCount < kChoosingClick) return;
  ListClickCount = 0;
  Option1[static_cast<std::size_t>(channel)]->setChecked(false);
  descrizionestrumenti(program);
  Label3[static_cast<std::size_t>(channel)]->setText(InstrumentName);
  List3->hide();
}

}  // namespace sondrel
