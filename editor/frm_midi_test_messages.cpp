// The event list: every event of the listed track, one line each; a chosen line shows its event's
// fields in the six boxes, and Modify writes the boxes back into that event.

#include "editor/event_numbers.h"
#include "editor/frm_midi_test.h"
#include "platform/forms/dialog_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace partivo {
namespace {

constexpr int kMetaStatus = 255;

// A number box's value, or none after the refusal naming the box has been shown.
std::optional<std::int32_t> boxValue(const QLineEdit* box, const QString& caption, NumberBase base,
                                     FieldWidth width) {
  const std::optional<std::int32_t> value = parseNumber(box->text(), base, width);
  if (!value) {
    forms::MsgBox(QStringLiteral("%1 \"%2\" does not fit the field; nothing was written.").arg(caption, box->text()),
                  forms::vbExclamation, QStringLiteral("Modify"));
  }
  return value;
}

// The list line of the document's selected event: time, status in upper-case hexadecimal, data 1,
// then a meta event's text as the song holds it or a channel message's data 2.
QString eventLine(const MidifileLib::Midifile& document) {
  const int status = document.EventStatus();
  const QString statusHex = QStringLiteral("%1").arg(status, 2, 16, QLatin1Char('0')).toUpper();
  QString line = QStringLiteral("%1 %2 %3").arg(document.EventTime()).arg(statusHex).arg(document.EventData1());
  if (status == kMetaStatus && !document.EventText().isEmpty()) {
    line += QLatin1Char(' ') + document.EventText();
  } else if (status != kMetaStatus) {
    line += QLatin1Char(' ') + QString::number(document.EventData2());
  }
  return line;
}

}  // namespace

void frmMidiTest::connectMessages() {
  connect(MessageList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) MessageList_Click();
  });
  connect(CmdModifyMessage, &QPushButton::clicked, this, &frmMidiTest::CmdModifyMessage_Click);
}

void frmMidiTest::listTrackEvents(int track) {
  ListedTrack = track;
  MessageList->clear();
  if (!Midifile1.setCurrentTrack(track)) return;
  const int count = Midifile1.EventCount();
  for (int event = 1; event <= count && Midifile1.setCurrentEvent(event); ++event) {
    MessageList->addItem(eventLine(Midifile1));
  }
}

void frmMidiTest::relistSelectedEvent() {
  if (Midifile1.CurrentTrack() != ListedTrack) return;
  if (QListWidgetItem* line = MessageList->item(Midifile1.CurrentEvent() - 1)) line->setText(eventLine(Midifile1));
}

NumberBase frmMidiTest::numberBase() const {
  return HexCheck->isChecked() ? NumberBase::Hexadecimal : NumberBase::Decimal;
}

QString frmMidiTest::FormatNumber(std::int32_t value) {
  const ShownNumber shown = formatNumber(value, numberBase());
  if (shown.beep) QApplication::beep();
  return shown.text;
}

void frmMidiTest::MessageList_Click() {
  if (!Midifile1.setCurrentTrack(ListedTrack) || !Midifile1.setCurrentEvent(MessageList->currentRow() + 1)) return;
  TimeEdit->setText(FormatNumber(Midifile1.EventTime()));
  MessageEdit->setText(FormatNumber(Midifile1.EventStatus()));
  Data1Edit->setText(FormatNumber(Midifile1.EventData1()));
  Data2Edit->setText(FormatNumber(Midifile1.EventData2()));
  BufferEdit->setText(Midifile1.EventBuffer());
  MsgTextEdit->setText(Midifile1.EventText());
}

void frmMidiTest::CmdModifyMessage_Click() { writeMessageBoxes(false); }

void frmMidiTest::MODIFICO() { writeMessageBoxes(true); }

// Every number is read before any field is set, so a refused box leaves the event as it was.
void frmMidiTest::writeMessageBoxes(bool statusAndData1Only) {
  const int n = MessageList->currentRow() + 1;
  if (n < 1 || !Midifile1.setCurrentTrack(ListedTrack) || !Midifile1.setCurrentEvent(n)) return;
  const NumberBase base = numberBase();
  const auto status = boxValue(MessageEdit, QStringLiteral("Message:"), base, FieldWidth::Bits16);
  if (!status) return;
  const auto data1 = boxValue(Data1Edit, QStringLiteral("Data1:"), base, FieldWidth::Bits16);
  if (!data1) return;
  bool accepted = true;
  if (!statusAndData1Only) {
    const auto data2 = boxValue(Data2Edit, QStringLiteral("Data2:"), base, FieldWidth::Bits16);
    if (!data2) return;
    const auto time = boxValue(TimeEdit, QStringLiteral("Time:"), base, FieldWidth::Bits32);
    if (!time) return;
    // The text is set only when the user changed it, so an event's own text is never re-encoded.
    accepted = Midifile1.setEventData2(*data2) && Midifile1.setEventTime(*time) &&
               Midifile1.setEventBuffer(BufferEdit->text()) &&
               (MsgTextEdit->text() == Midifile1.EventText() || Midifile1.setEventText(MsgTextEdit->text()));
  }
  accepted = accepted && Midifile1.setEventStatus(*status) && Midifile1.setEventData1(*data1);
  if (!accepted || !Midifile1.UpdateEvent()) {
    forms::MsgBox(Midifile1.lastError().description, forms::vbExclamation, QStringLiteral("Modify"));
    return;
  }
  int next = Midifile1.CurrentEvent();
  ScanTracks();
  if (Midifile1.setCurrentTrack(ListedTrack) && Midifile1.EventCount() < next) --next;
  MessageList->setCurrentRow(std::min(next, MessageList->count() - 1));
}

}  // namespace partivo
