// The sixteen channel strips at work: mute, solo, volume, pan, reverb, chorus and instrument on
// the playing stream, and the channel scan that presets them at the first Play.

#include "common/control_events.h"
#include "platform/forms/label_click.h"
#include "common/elided_label.h"
#include "editor/channel_presets.h"
#include "editor/frm_midi_test.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/waits.h"
#include "platform/smf/reader.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace partivo {
namespace {

constexpr std::size_t kDrumChannel = 9;
constexpr int kDrumReverb = 10;
constexpr std::int16_t kStripPreset = 2;
constexpr int kVolumeController = 7;
constexpr int kControlChange = 0xB0;
constexpr int kProgramChange = 0xC0;

}  // namespace

void frmMidiTest::connectMixer() {
  for (int i = 0; i < kChannelCount; ++i) {
    const auto ch = static_cast<std::int16_t>(i);
    connect(Check1[i], &QCheckBox::toggled, this, [this, ch] { Check1_Click(ch); });
    forms::onLabelClick(Label2[i], [this, ch] { Label2_Click(ch); });
    connect(Slider2[i], &QSlider::valueChanged, this, [this, ch] { Slider2_Change(ch); });
    connect(Slider4[i], &QSlider::valueChanged, this, [this, ch] { Slider4_Change(ch); });
    connect(Slider3[i], &QSlider::valueChanged, this, [this, ch] { Slider3_Change(ch); });
    connect(Slider1[i], &QSlider::valueChanged, this, [this, ch] { Slider1_Change(ch); });
    connect(Option1[i], &QRadioButton::toggled, this, [this, ch](bool selected) {
      if (selected) Option1_Click(ch);
    });
  }
  common::onListClick(List3, [this] { List3_Click(); });
  common::onListClick(LstDrum, [this] { LstDrum_Click(); });
  connect(CmdDrum, &QPushButton::clicked, this, &frmMidiTest::CmdDrum_Click);
}

void frmMidiTest::Check1_Click(std::int16_t Index) {
  const auto c = static_cast<std::size_t>(Index);
  if (Check1[c]->isChecked()) {
    Slider2[c]->setValue(ChannelState[c].Volume);
    Slider2[c]->setEnabled(true);
  } else {
    Slider2[c]->setValue(0);
    Slider2[c]->setEnabled(false);
  }
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(Index), MIDI_EVENT_VOLUME, static_cast<DWORD>(Slider2[c]->value()));
  ChannelState[c].VolumeChanged = -1;
}

void frmMidiTest::Label2_Click(std::int16_t Index) {
  if (!Check1[static_cast<std::size_t>(Index)]->isChecked()) return;
  for (int j = 0; j < kChannelCount; ++j) {
    if (!SoloActive && j == Index) continue;
    const DWORD volume = SoloActive ? static_cast<DWORD>(Slider2[j]->value()) : 0;
    BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(j), MIDI_EVENT_VOLUME, volume);
    Label2[j]->setEnabled(SoloActive);
  }
  SoloActive = !SoloActive;
}

void frmMidiTest::Slider2_Change(std::int16_t Index) {
  const auto c = static_cast<std::size_t>(Index);
  if (ChannelState[c].UsedChannel == static_cast<std::int16_t>(kDrumChannel + 1)) {
    DrumVedo();
    const std::int16_t kit = ChannelState[kDrumChannel].Program;
    Label3[kDrumChannel]->setText(kit >= 0 && kit < kDrumKitNameCount ? DrumKitNames[static_cast<std::size_t>(kit)]
                                                                      : QString());
  }
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(Index), MIDI_EVENT_VOLUME, static_cast<DWORD>(Slider2[c]->value()));
  ChannelState[c].VolumeChanged = -1;
  forms::doEvents();
  if (IsPlaying && !writeVolumeEvent(c, Slider2[c]->value())) {
    forms::MsgBox(QStringLiteral("Operazione non possibile "), forms::vbInformation, QStringLiteral("Brisolde"));
  }
}

// A write lands only on the event it was found at, in that event's own track, and only while that
// event still is the same kind of message for the channel: an event the list has turned into
// something else is never overwritten.
bool frmMidiTest::locateChannelEvent(int track, int index, int status, int controller) {
  return index > 0 && Midifile1.setCurrentTrack(track) && Midifile1.setCurrentEvent(index) &&
         Midifile1.EventStatus() == status && (controller < 0 || Midifile1.EventData1() == controller);
}

// The strips change an event in place; its line in the event list follows.
bool frmMidiTest::updateListedEvent() {
  if (!Midifile1.UpdateEvent()) return false;
  relistSelectedEvent();
  return true;
}

// A channel without the event gets one of its own at the start of the track.
bool frmMidiTest::insertChannelEvent(int track, int status, int data1, int data2) {
  if (!Midifile1.setCurrentTrack(track) || !Midifile1.setCurrentEvent(0)) return false;
  if (!Midifile1.setEventStatus(status) || !Midifile1.setEventData1(data1) || !Midifile1.setEventData2(data2) ||
      !Midifile1.setEventTime(0) || !Midifile1.InsertEvent()) {
    return false;
  }
  // Every event of the track moved one place on. The tempo map keeps the tempos read at opening,
  // which every tempo write starts from, and follows its events; the channel scan finds the rest.
  if (track == 1) {
    for (TempoMapEntry& entry : TempoMap) ++entry.EventIndex;
  }
  ScanTracks();
  return true;
}

bool frmMidiTest::writeVolumeEvent(std::size_t channel, int value) {
  const ChannelLocator& locator = ChannelLocators[channel];
  if (locateChannelEvent(locator.VolumeEventTrack, locator.VolumeEventIndex, locator.VolumeEventStatus,
                         kVolumeController)) {
    return Midifile1.setEventData2(value) && updateListedEvent();
  }
  // Nothing to write while the volume is still the one opening read.
  if (locator.VolumeEventIndex == 0 && value == ChannelState[channel].Volume) return true;
  const int track = locator.ProgramEventTrack > 0 ? locator.ProgramEventTrack : 1;
  return insertChannelEvent(track, kControlChange + static_cast<int>(channel), kVolumeController, value);
}

bool frmMidiTest::writeProgramEvent(std::size_t channel, int program) {
  const ChannelLocator& locator = ChannelLocators[channel];
  if (locateChannelEvent(locator.ProgramEventTrack, locator.ProgramEventIndex, locator.ProgramEventStatus, -1)) {
    return Midifile1.setEventData1(program) && updateListedEvent();
  }
  const int track = locator.VolumeEventTrack > 0 ? locator.VolumeEventTrack : 1;
  return insertChannelEvent(track, kProgramChange + static_cast<int>(channel), program, 0);
}

void frmMidiTest::Slider4_Change(std::int16_t Index) {
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(Index), MIDI_EVENT_PAN, static_cast<DWORD>(Slider4[Index]->value()));
}

// The drum channel's reverb stays at 10 whatever the slider is moved to.
void frmMidiTest::Slider3_Change(std::int16_t Index) {
  if (static_cast<std::size_t>(Index) == kDrumChannel) Slider3[Index]->setValue(kDrumReverb);
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(Index), MIDI_EVENT_REVERB,
                        static_cast<DWORD>(Slider3[Index]->value()));
}

void frmMidiTest::Slider1_Change(std::int16_t Index) {
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(Index), MIDI_EVENT_CHORUS,
                        static_cast<DWORD>(Slider1[Index]->value()));
}

void frmMidiTest::Option1_Click(std::int16_t Index) {
  if (static_cast<std::size_t>(Index) == kDrumChannel || !IsPlaying) return;
  InstrumentClicks = 0;
  List3->show();
  SelectedChannel = Index;
  const QList<QListWidgetItem*> matches = List3->findItems(GetPatch(ChannelState[Index].Program), Qt::MatchExactly);
  const int row = matches.isEmpty() ? -1 : List3->row(matches.first());
  // The preselection is the list's first click, also when the entry was selected already.
  if (row == List3->currentRow()) {
    List3_Click();
  } else {
    List3->setCurrentRow(row);
  }
}

void frmMidiTest::List3_Click() {
  if (static_cast<std::size_t>(SelectedChannel) == kDrumChannel) return;
  const auto s = static_cast<std::size_t>(SelectedChannel);
  const int program = List3->currentRow();
  if (program < 0) return;
  BASS_MIDI_StreamEvent(chan, s, MIDI_EVENT_PROGRAM, static_cast<DWORD>(program));
  forms::doEvents();
  ChannelState[s].Program = static_cast<std::int16_t>(program);
  ChannelState[s].ProgramChanged = -1;
  if (++InstrumentClicks < 2) return;
  InstrumentClicks = 0;
  Option1[s]->setChecked(false);
  descrizionestrumenti(program);
  Label3[s]->setText(InstrumentName);
  List3->hide();
  if (!writeProgramEvent(s, program)) {
    forms::MsgBox(QStringLiteral("Operazione non possibile "), forms::vbInformation, QStringLiteral("Brisolde"));
  }
}

void frmMidiTest::LstDrum_Click() {
  const int row = LstDrum->currentRow();
  if (row < 0) return;
  BASS_MIDI_StreamEvent(chan, static_cast<DWORD>(SelectedChannel), MIDI_EVENT_PROGRAM, static_cast<DWORD>(row));
  Label3[kDrumChannel]->setText(DrumKitNames[static_cast<std::size_t>(row)]);
  forms::doEvents();
  Option1[static_cast<std::size_t>(SelectedChannel)]->setChecked(false);
}

void frmMidiTest::CmdDrum_Click() {
  CmdDrum->hide();
  LstDrum->hide();
}

void frmMidiTest::readfile() {
  const auto song = smf::readFile(QFile::encodeName(FilePath).toStdString());
  if (!song) {
    forms::MsgBox(QStringLiteral("Can't read the channels of %1: the strips are not preset from the song.\r\n\r\n%2")
                      .arg(QFileInfo(FilePath).fileName(), QString::fromStdString(song.error())),
                  forms::vbExclamation);
    return;
  }
  const std::array<ChannelPreset, kChannelCount> presets = findChannelPresets(song.value());
  for (std::size_t c = 0; c < presets.size(); ++c) {
    ChannelRecord& record = ChannelState[c];
    record.UsedChannel = presets[c].used ? static_cast<std::int16_t>(c + 1) : -1;
    if (!presets[c].used) continue;
    if (presets[c].chorus) record.Chorus = *presets[c].chorus;
    if (presets[c].reverb) record.Reverb = *presets[c].reverb;
    if (presets[c].pan) record.Pan = *presets[c].pan;
  }
  for (std::size_t c = 0; c < presets.size(); ++c) {
    ChannelRecord& record = ChannelState[c];
    record.ProgramChanged = 0;
    record.VolumeChanged = 0;
    if (record.UsedChannel < 0) {
      Slider2[c]->setEnabled(false);
      Slider2[c]->setValue(0);
    } else {
      Slider2[c]->setValue(record.Volume);
      Slider4[c]->setValue(record.Pan);
      Slider4[c]->setEnabled(true);
      record.State = kStripPreset;
      Slider1[c]->setValue(record.Chorus);
      Slider3[c]->setValue(record.Reverb);
      // The drum strip's reverb is pinned also when the slider already stood at the song's value.
      if (c == kDrumChannel) Slider3_Change(static_cast<std::int16_t>(c));
      descrizionestrumenti(record.Program);
      if (c == kDrumChannel) InstrumentName = QStringLiteral("Drums").leftJustified(kInstrumentNameLength);
      Label3[c]->setText(InstrumentName);
      Check1[c]->setChecked(true);
      Check1[c]->setEnabled(true);
      Option1[c]->setEnabled(true);
      Option1[c]->setChecked(false);
    }
    forms::doEvents();
  }
}

}  // namespace partivo
