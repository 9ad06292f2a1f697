// The transposition and tempo spinners acting on the playing song, and the new tempo written into
// every tempo event of the document's tempo map.

#include "editor/beats.h"
#include "editor/event_numbers.h"
#include "editor/frm_midi_test.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/rounding.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <vector>

namespace partivo {
namespace {

constexpr int kDrumChannel = 9;
constexpr DWORD kNoTransposition = 100;

}  // namespace

void frmMidiTest::Sldtone_Change() {
  if (!IsPlaying) return;
  cmdcopy->setEnabled(true);
  const int semitones = -Sldtone->value();
  for (int c = 0; c < kChannelCount; ++c) {
    if (c != kDrumChannel) {
      BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(c), MIDI_EVENT_TRANSPOSE,
                            static_cast<DWORD>(static_cast<int>(kNoTransposition) + semitones));
    }
  }
  lblPitch->setText(QString::number(semitones));
}

void frmMidiTest::lblPitch_Click() { Sldtone->setValue(0); }

void frmMidiTest::Stempo_Change() {
  if (!IsPlaying) return;
  CmdTempo->setEnabled(true);
  const int value = Stempo->value();
  const int direction = value > LastTempoStep ? 1 : value < LastTempoStep ? -1 : 0;
  LastTempoStep = static_cast<std::int16_t>(value);
  const std::int32_t shown =
      parseNumber(TxtBPM->text(), NumberBase::Decimal, FieldWidth::Bits16).value_or(0);
  // A tempo needs beats per minute above 0: a step that would reach 0 is not taken.
  if (shown + direction <= 0) return;
  CurrentBpm = static_cast<std::int16_t>(shown);
  CurrentTempo = forms::toLong(kMicrosecondsPerMinute / (CurrentBpm + direction));
  BASS_MIDI_StreamEvent(chan, 0, MIDI_EVENT_TEMPO, static_cast<DWORD>(CurrentTempo));
  TxtTempo->setText(QString::number(value));
  TxtBPM->setText(QString::number(CurrentBpm + direction));
}

void frmMidiTest::CmdTempo_Click() {
  CmdTempo->setEnabled(false);
  // Every new tempo is checked first: either all of them are written or none.
  std::vector<double> tempos;
  for (const TempoMapEntry& entry : TempoMap) {
    const std::int32_t beats = wholeBeatsPerMinute(entry.Tempo) + Stempo->value();
    const double tempo = beats > 0 ? kMicrosecondsPerMinute / beats : 0;
    if (beats <= 0 || std::floor(tempo) > smf::MaxTempo) {
      forms::MsgBox(QStringLiteral("A tempo of %1 beats per minute cannot be written into a MIDI file: nothing was "
                                   "changed.")
                        .arg(beats),
                    forms::vbExclamation, QStringLiteral("Tempo"));
      return;
    }
    tempos.push_back(tempo);
  }
  for (std::size_t i = 0; i < TempoMap.size(); ++i) {
    if (!Midifile1.setCurrentTrack(1) || !Midifile1.setCurrentEvent(TempoMap[i].EventIndex) ||
        !Midifile1.setEventTempo(std::floor(tempos[i])) || !Midifile1.UpdateEvent()) {
      forms::MsgBox(QStringLiteral("The tempo was not written.\r\n\r\n%1").arg(Midifile1.lastError().description),
                    forms::vbExclamation, QStringLiteral("Tempo"));
      ScanTracks();
      return;
    }
    LstTempo->addItem(QString::number(kMicrosecondsPerMinute / tempos[i], 'g', 15));
  }
  ScanTracks();
  forms::MsgBox(QStringLiteral("Done!"), forms::vbOKOnly, QStringLiteral("Tempo"));
}

}  // namespace partivo
