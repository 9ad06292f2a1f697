// Save and Save As: the document written to its own file or to a new one. A success is said only
// when the file was written, a failure says why, and a cancelled dialog writes and says nothing.

#include "editor/frm_midi_test.h"
#include "platform/forms/dialog_service.h"

#include <QDir>
#include <QPushButton>

namespace partivo {
namespace {

void reportSaveFailure(const MidifileLib::Error& error) {
  forms::MsgBox(QStringLiteral("The MIDI file was not saved.\r\n\r\n%1").arg(error.description), forms::vbExclamation,
                QStringLiteral("Save"));
}

}  // namespace

void frmMidiTest::CmdSave_Click() {
  if (!Midifile1.SaveFile()) reportSaveFailure(Midifile1.lastError());
}

void frmMidiTest::CmdAs_Click() {
  CmdAs->setEnabled(false);
  if (!SaveMidiFileAs()) {
    // Nothing was written: the user can try another name.
    CmdAs->setEnabled(true);
    return;
  }
  forms::MsgBox(QStringLiteral("Done!"), forms::vbOKOnly, QStringLiteral("Save"));
}

bool frmMidiTest::SaveMidiFileAs() {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Save;
  request.title = QStringLiteral("Save MIDI File As");
  request.filter = QStringLiteral("MIDI files (mid/midi/kar)|*.mid;*.midi;*.kar");
  request.initialFolder = OpenDialogFolder;
  request.flags = forms::OFN_OVERWRITEPROMPT;
  const forms::FileDialogResult chosen = forms::dialogs().fileDialog(request);
  if (chosen.error() != 0) return false;
  const QString previous = Midifile1.FileName();
  Midifile1.setFileName(chosen.fileName);
  if (Midifile1.SaveFileAs()) return true;
  const MidifileLib::Error failure = Midifile1.lastError();
  // The document keeps the file it belongs to.
  Midifile1.setFileName(previous);
  reportSaveFailure(failure);
  return false;
}

}  // namespace partivo
