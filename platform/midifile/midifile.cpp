#include "platform/midifile/midifile.h"

#include "platform/forms/atomic_file.h"
#include "platform/forms/rounding.h"
#include "platform/midifile/track_edits.h"
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"

#include <QFile>
#include <utility>

namespace MidifileLib {

// --- Commands ---

bool Midifile::OpenFile() {
  lastError_ = {};
  forgetDocument();
  if (fileName_.isEmpty()) return fail(ErrorCode::NoFileName, QStringLiteral("No file name was given to open"));
  auto file = smf::readFile(QFile::encodeName(fileName_).toStdString());
  if (!file) return fail(ErrorCode::ReadFailed, QString::fromStdString(file.error()));
  document_ = std::move(file).value();
  documentPath_ = fileName_;
  currentTrack_ = document_->tracks.empty() ? 0 : 1;
  selectEvent(0);
  return true;
}

void Midifile::CloseFile() { forgetDocument(); }

bool Midifile::SaveFile() { return startWithDocument() && writeDocument(documentPath_); }

bool Midifile::SaveFileAs() {
  if (!startWithDocument()) return false;
  if (fileName_.isEmpty()) return fail(ErrorCode::NoFileName, QStringLiteral("No file name was given to save as"));
  if (!writeDocument(fileName_)) return false;
  documentPath_ = fileName_;
  return true;
}

bool Midifile::InsertEvent() {
  if (!startWithDocument() || !checkEditable(false)) return false;
  smf::Track& track = currentTrackEvents();
  smf::Event event = eventFrom(fields_);
  if (const QString problem = whyCannotInsert(track, static_cast<std::size_t>(currentEvent_), event);
      !problem.isEmpty()) {
    return fail(ErrorCode::InvalidEvent, problem);
  }
  track.events.insert(track.events.begin() + currentEvent_, std::move(event));
  selectEvent(currentEvent_ + 1);
  return true;
}

bool Midifile::UpdateEvent() {
  if (!startWithDocument() || !checkEditable(true)) return false;
  smf::Track& track = currentTrackEvents();
  const auto index = static_cast<std::size_t>(currentEvent_ - 1);
  smf::Event event = eventFrom(fields_);
  if (const QString problem = whyCannotReplace(track, index, event); !problem.isEmpty()) {
    return fail(ErrorCode::InvalidEvent, problem);
  }
  // How the file stored the status byte is kept; the writer repeats it where it has to.
  event.runningStatus = track.events[index].runningStatus;
  track.events[index] = std::move(event);
  selectEvent(currentEvent_);
  return true;
}

// --- Document ---

int Midifile::Division() const { return document_ ? document_->division : 0; }

int Midifile::TrackCount() const { return document_ ? static_cast<int>(document_->tracks.size()) : 0; }

bool Midifile::setCurrentTrack(int track) {
  if (!startWithDocument()) return false;
  if (track < 1 || track > TrackCount()) {
    currentTrack_ = 0;
    selectEvent(0);
    return fail(ErrorCode::TrackOutOfRange,
                QStringLiteral("There is no track %1: the document has %2").arg(track).arg(TrackCount()));
  }
  currentTrack_ = track;
  selectEvent(0);
  return true;
}

int Midifile::EventCount() const {
  return document_ && currentTrack_ > 0 ? static_cast<int>(document_->tracks[currentTrack_ - 1].events.size()) : 0;
}

bool Midifile::setCurrentEvent(int event) {
  if (!startWithDocument()) return false;
  if (currentTrack_ == 0) return refuse(ErrorCode::NothingSelected, QStringLiteral("No track is selected"));
  if (event < 0 || event > EventCount()) {
    return refuse(ErrorCode::EventOutOfRange, QStringLiteral("There is no event %1 in track %2: it has %3")
                                                  .arg(event)
                                                  .arg(currentTrack_)
                                                  .arg(EventCount()));
  }
  selectEvent(event);
  return true;
}

// --- Fields ---

bool Midifile::setEventStatus(int status) {
  if (!acceptField(whyInvalidStatus(status))) return false;
  fields_.status = status;
  return true;
}

bool Midifile::setEventData1(int value) {
  if (!acceptField(whyInvalidDataByte(value))) return false;
  fields_.data1 = value;
  return true;
}

bool Midifile::setEventData2(int value) {
  if (!acceptField(whyInvalidDataByte(value))) return false;
  fields_.data2 = value;
  return true;
}

bool Midifile::setEventTime(int ticks) {
  if (!acceptField(whyInvalidTime(ticks))) return false;
  fields_.time = ticks;
  return true;
}

bool Midifile::setEventText(const QString& text) {
  if (!acceptField(whyInvalidSongText(text, fields_.textEncoding))) return false;
  fields_.text = text;
  fields_.textSet = true;
  return true;
}

bool Midifile::setEventTempo(double microsecondsPerQuarter) {
  if (!acceptField(whyInvalidTempo(microsecondsPerQuarter))) return false;
  fields_.tempo = forms::roundHalfEven(microsecondsPerQuarter);
  fields_.tempoSet = true;
  return true;
}

bool Midifile::setEventBuffer(const QString& bytes) {
  if (!acceptField(whyInvalidText(bytes))) return false;
  fields_.buffer = bytes;
  return true;
}

int Midifile::TimeSigNumerator() const { return timeSignatureByte(0); }

int Midifile::TimeSigDenominatorPower() const { return timeSignatureByte(1); }

// --- Inner working ---

bool Midifile::fail(ErrorCode code, const QString& description) {
  lastError_ = Error{code, description};
  return false;
}

bool Midifile::refuse(ErrorCode code, const QString& description) {
  editRefused_ = true;
  return fail(code, description);
}

bool Midifile::startWithDocument() {
  lastError_ = {};
  if (!document_) return fail(ErrorCode::NoDocument, QStringLiteral("No MIDI file is open"));
  return true;
}

bool Midifile::acceptField(const QString& problem) {
  if (!startWithDocument()) return false;
  if (!problem.isEmpty()) return refuse(ErrorCode::InvalidValue, problem);
  return true;
}

bool Midifile::checkEditable(bool needsEvent) {
  if (editRefused_) {
    return fail(ErrorCode::FieldRefused,
                QStringLiteral("A selection or field change was refused since the event was selected; the edit "
                               "was not written"));
  }
  if (currentTrack_ == 0) return fail(ErrorCode::NothingSelected, QStringLiteral("No track is selected"));
  if (needsEvent && currentEvent_ == 0) return fail(ErrorCode::NothingSelected, QStringLiteral("No event is selected"));
  return true;
}

void Midifile::selectEvent(int event) {
  currentEvent_ = event;
  const smf::Event* selected = selectedEvent();
  fields_ = selected ? fieldsOf(*selected) : EventFields{};
  editRefused_ = false;
}

void Midifile::forgetDocument() {
  document_.reset();
  documentPath_.clear();
  currentTrack_ = 0;
  selectEvent(0);
}

const smf::Event* Midifile::selectedEvent() const {
  if (!document_ || currentTrack_ == 0 || currentEvent_ == 0) return nullptr;
  return &document_->tracks[currentTrack_ - 1].events[currentEvent_ - 1];
}

smf::Track& Midifile::currentTrackEvents() { return document_->tracks[currentTrack_ - 1]; }

int Midifile::timeSignatureByte(std::size_t index) const {
  const smf::Event* event = selectedEvent();
  if (!event || !event->isMeta(smf::meta::TimeSignature) || event->bytes.size() <= index) return 0;
  return static_cast<unsigned char>(event->bytes[index]);
}

bool Midifile::writeDocument(const QString& path) {
  const smf::Result<std::string> bytes = smf::write(*document_);
  if (!bytes) {
    return fail(ErrorCode::WriteFailed,
                QStringLiteral("Cannot write %1: %2").arg(path, QString::fromStdString(bytes.error())));
  }
  if (const QString failure = forms::writeFileAtomically(path, QByteArrayView(bytes.value())); !failure.isEmpty()) {
    return fail(ErrorCode::WriteFailed, failure);
  }
  return true;
}

}  // namespace MidifileLib
