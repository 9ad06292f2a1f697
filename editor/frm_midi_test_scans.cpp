// The scans of a freshly loaded document: track 1's tempo map and time signature, then every
// track's channel volume and program-change events, then the event list of the last track.

#include "editor/beats.h"
#include "platform/forms/wait_cursor.h"
#include "editor/frm_midi_test.h"
#include "platform/forms/rounding.h"

#include <QLabel>
#include <QListWidget>
#include <cmath>

namespace partivo {
namespace {

constexpr int kMetaStatus = 255;
constexpr int kTempoType = 81;
constexpr int kTimeSignatureType = 88;
constexpr int kVolumeController = 7;

// Selects each event of the document's track in turn and hands visit its number.
template <typename Visit>
void forEachEvent(MidifileLib::Midifile& document, int track, Visit visit) {
  if (!document.setCurrentTrack(track)) return;
  const int count = document.EventCount();
  for (int event = 1; event <= count; ++event) {
    if (!document.setCurrentEvent(event)) return;
    visit(event);
  }
}

bool isMeta(const MidifileLib::Midifile& document, int type) {
  return document.EventStatus() == kMetaStatus && document.EventData1() == type;
}

// A tempo event the player can play; one with a tempo of 0 or a short payload is passed over,
// as the player passes it over.
bool isPlayableTempo(const MidifileLib::Midifile& document) {
  return isMeta(document, kTempoType) && document.EventTempo() > 0;
}

bool isControlChange(int status) { return status >= 0xB0 && status <= 0xBF; }
bool isProgramChange(int status) { return status >= 0xC0 && status <= 0xCF; }

}  // namespace

void frmMidiTest::ScanTempoMap() {
  const forms::WaitCursor busy;
  TempoMap.clear();
  forEachEvent(Midifile1, 1, [this](int event) {
    LblTrack->setText(QString::number(event));
    if (!isPlayableTempo(Midifile1) || TempoMap.size() == kTempoMapCapacity) return;
    TempoMap.push_back({forms::toLong(Midifile1.EventTempo()), event});
  });
  if (TempoMap.empty()) return;
  LabelTempo->setText(QString::number(wholeBeatsPerMinute(TempoMap.front().Tempo)));
  LabelTicks->setText(QString::number(Midifile1.Division()));
}

void frmMidiTest::ScanTimeSignature() {
  forEachEvent(Midifile1, 1, [this](int) {
    if (!isMeta(Midifile1, kTimeSignatureType)) return;
    const double denominator = std::ldexp(1.0, Midifile1.TimeSigDenominatorPower());
    LabelTimeSignature->setText(
        QStringLiteral("%1/%2").arg(Midifile1.TimeSigNumerator()).arg(QString::number(denominator, 'g', 16)));
  });
}

void frmMidiTest::ScanTracks() {
  const forms::WaitCursor busy;
  ChannelLocators = {};
  const int trackCount = Midifile1.TrackCount();
  LblTrack->setText(QString::number(trackCount));
  for (int track = 1; track <= trackCount; ++track) {
    forEachEvent(Midifile1, track, [this, track](int event) {
      const int status = Midifile1.EventStatus();
      if (isControlChange(status) && Midifile1.EventData1() == kVolumeController) {
        ControlC();
        ChannelState[CurrentChannel].Volume = static_cast<std::int16_t>(Midifile1.EventData2());
        ChannelLocator& locator = ChannelLocators[CurrentChannel];
        locator.VolumeEventIndex = event;
        locator.VolumeEventStatus = static_cast<std::int16_t>(status);
        locator.VolumeEventTrack = static_cast<std::int16_t>(track);
      } else if (isProgramChange(status)) {
        channel();
        ChannelState[CurrentChannel].Program = static_cast<std::int16_t>(Midifile1.EventData1());
        ChannelLocator& locator = ChannelLocators[CurrentChannel];
        locator.ProgramEventTrack = static_cast<std::int16_t>(track);
        locator.ProgramEventIndex = event;
        locator.ProgramEventStatus = static_cast<std::int16_t>(status);
      }
    });
  }
  listTrackEvents(trackCount);
}

void frmMidiTest::channel() {
  const int status = Midifile1.EventStatus();
  if (isProgramChange(status)) CurrentChannel = static_cast<std::int16_t>(status - 0xC0);
}

void frmMidiTest::ControlC() {
  const int status = Midifile1.EventStatus();
  if (isControlChange(status)) CurrentChannel = static_cast<std::int16_t>(status - 0xB0);
}

}  // namespace partivo
