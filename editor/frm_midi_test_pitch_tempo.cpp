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
constexpr int kNoteOff = 0x80;
constexpr int kLastNoteOn = 0x9F;
constexpr int kChannelBits = 0x0F;
constexpr int kHighestNote = 127;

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

// The notes move in the document as it stands, with every edit made since it was opened; the
// drum channel keeps its notes, and a note that would leave 0 to 127 stays and is counted.
void frmMidiTest::cmdcopy_Click() {
  if (!IsPlaying) return;
  cmdcopy->setEnabled(false);
  TransposeAmount = static_cast<std::int16_t>(-Sldtone->value());
  if (forms::MsgBox(QStringLiteral("Confermi"), forms::vbYesNo, QStringLiteral("Transpose %1").arg(TransposeAmount)) ==
      forms::vbNo) {
    TransposeAmount = 0;
    return;
  }
  if (Sldtone->value() == 0) return;
  int leftAsTheyWere = 0;
  for (int track = 1; track <= Midifile1.TrackCount(); ++track) {
    if (!Midifile1.setCurrentTrack(track)) continue;
    const int count = Midifile1.EventCount();
    for (EventCursor = 1; EventCursor <= count; ++EventCursor) {
      if (!Midifile1.setCurrentEvent(EventCursor)) continue;
      const int status = Midifile1.EventStatus();
      if (status >= kNoteOff && status <= kLastNoteOn && !PitchMod()) ++leftAsTheyWere;
    }
  }
  ScanTracks();
  QString done = QStringLiteral("Done!");
  if (leftAsTheyWere > 0) {
    done += QStringLiteral("\r\n\r\n%1 notes would have left the range 0 to 127 and were left as they were.")
                .arg(leftAsTheyWere);
  }
  forms::MsgBox(done, forms::vbOKOnly, QStringLiteral("Transpose"));
}

bool frmMidiTest::PitchMod() {
  if ((Midifile1.EventStatus() & kChannelBits) == kDrumChannel) return true;
  if (!Midifile1.setCurrentEvent(EventCursor)) return true;
  const int note = Midifile1.EventData1() + TransposeAmount;
  if (note < 0 || note > kHighestNote) return false;
  Midifile1.setEventData1(note);
  Midifile1.UpdateEvent();
  return true;
}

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
