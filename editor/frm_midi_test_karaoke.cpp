// Karaoke-to-MIDI conversion: the outside converter merges the karaoke file into one track whose
// words are text events; the window turns those words into lyric events, with a carriage-return
// lyric at each new line, and saves the result where the user says.

#include "editor/file_names.h"
#include "editor/frm_midi_test.h"
#include "editor/modulo2.h"
#include "editor/open_dialog.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/program_folder.h"
#include "platform/forms/wait_cursor.h"
#include "platform/smf/event.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTemporaryDir>

namespace partivo {
namespace {

const QString kConversionTitle = QStringLiteral("Morvane");
const QString kKaraokeFilter = QStringLiteral("MIDI files (mid/midi/kar)|*.kar");
const QString kConverterName = QStringLiteral("m");
// The words every converted song begins with.
const QString kFixedLyric = QStringLiteral("Converted to MIDI by Partivo");

// A Standard MIDI File's header up to the low byte of its format field.
constexpr qint64 kHeaderBytes = 10;
constexpr int kFormatLowByte = 9;
constexpr std::uint8_t kFirstLyricMarked = 255;

// Why the file cannot go to the converter; empty when its first bytes are a MIDI file's header.
QString whyNotConvertible(const QString& path, QByteArray& header) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("it cannot be read: ") + file.errorString();
  header = file.read(kHeaderBytes);
  if (header.isEmpty()) return QStringLiteral("the file is empty");
  if (header.size() < kHeaderBytes || !header.startsWith("MThd")) return QStringLiteral("it is not a MIDI file");
  return {};
}

void reportNotConverting(const QString& karaoke, const QString& reason) {
  forms::MsgBox(
      QStringLiteral("Not Converting ") + QDir::toNativeSeparators(karaoke) + QStringLiteral("\r\n\r\n") + reason,
      forms::vbCritical, kConversionTitle);
}

// A karaoke file's header line ("@KMIDI KARAOKE FILE", "@LENGL", "@TTitle" ...): no word of the song.
bool isHeaderLine(const QString& text) { return text.startsWith(QLatin1Char('@')); }

// The selected header line becomes the credit, at delta 0. The time it gives up goes to the event
// after it, so that no later event moves.
bool replaceWithCredit(MidifileLib::Midifile& document) {
  const int event = document.CurrentEvent();
  const int delta = document.EventTime();
  if (!(document.setEventData1(smf::meta::Lyric) && document.setEventTime(0) && document.setEventText(kFixedLyric) &&
        document.UpdateEvent())) {
    return false;
  }
  if (delta == 0 || event == document.EventCount()) return true;
  return document.setCurrentEvent(event + 1) && document.setEventTime(document.EventTime() + delta) &&
         document.UpdateEvent() && document.setCurrentEvent(event);
}

// The credit as a new first event at tick 0, so that the selected text, a word, keeps its place in
// the song; the word stays selected, one event further on.
bool insertCreditAtStart(MidifileLib::Midifile& document) {
  const int event = document.CurrentEvent();
  return document.setCurrentEvent(0) && document.setEventStatus(smf::MetaStatus) &&
         document.setEventData1(smf::meta::Lyric) && document.setEventTime(0) && document.setEventText(kFixedLyric) &&
         document.InsertEvent() && document.setCurrentEvent(event + 1);
}

// The song's name: the karaoke file's name less its extension of four characters.
QString songBaseName(const QString& karaoke) {
  const QString name = GetFileName(karaoke);
  return name.size() > 4 ? name.chopped(4) : name;
}

}  // namespace

void frmMidiTest::CmdConvert_Click() {
  // The wait for the converter lets the window answer; a second press then must not start another.
  if (converting_) return;
  const std::optional<QString> chosen =
      askForFileToOpen(QStringLiteral("Load Midifile"), kKaraokeFilter, QDir::currentPath());
  if (!chosen) return;
  const QString& karaoke = *chosen;
  if (forms::MsgBox(QStringLiteral("Confermi"), forms::vbYesNo, QStringLiteral("Kar -> Mid")) != forms::vbYes) return;
  // Checked before the open document is dropped, so that a wrong choice costs nothing.
  QByteArray header;
  if (const QString problem = whyNotConvertible(karaoke, header); !problem.isEmpty()) {
    reportNotConverting(karaoke, problem);
    return;
  }
  const QScopedValueRollback busy(converting_, true);
  Midifile1.CloseFile();
  if (header[kFormatLowByte] == 0) {
    forms::MsgBox(QStringLiteral("File di formato 0"), forms::vbOKOnly, kConversionTitle);
  }

  bool converted = false;
  {
    const forms::WaitCursor hourglass;
    converted = openConvertedSong(karaoke) && rewriteKaraokeTexts();
  }
  const bool saved = converted && saveConvertedSong(songBaseName(karaoke) + QStringLiteral(".mid"));
  Midifile1.CloseFile();
  if (!saved) return;
  if (forms::MsgBox(QStringLiteral("Fatto, Continuo?"), forms::vbYesNo, kConversionTitle) == forms::vbYes) {
    forms::MsgBox(QStringLiteral("FINE!"), forms::vbOKOnly, kConversionTitle);
  }
}

bool frmMidiTest::openConvertedSong(const QString& karaoke) {
  // A private folder of this conversion alone, removed however it ends: no earlier output can
  // stand in for this one, and no other user can swap the files.
  const QTemporaryDir work;
  if (!work.isValid()) {
    reportNotConverting(karaoke, QStringLiteral("No temporary folder: ") + work.errorString());
    return false;
  }
  const QString copy = work.filePath(QStringLiteral("source.kar"));
  const QString output = work.filePath(QStringLiteral("filemidi.mid"));
  if (!QFile::copy(karaoke, copy)) {
    reportNotConverting(karaoke, QStringLiteral("The file could not be copied for the converter"));
    return false;
  }
  const ExternalRun run = RunExternalProgram(forms::pathIn(forms::programFolder(), kConverterName), {copy, output},
                                             work.path(), ConverterTimeoutMs);
  if (!run.succeeded()) {
    // The converter speaks of the private copy it was handed; the user knows the file they chose.
    reportNotConverting(karaoke, run.failureText().replace(copy, QDir::toNativeSeparators(karaoke)));
    return false;
  }
  if (QFileInfo(output).size() == 0) {
    reportNotConverting(karaoke, QStringLiteral("The converter wrote nothing"));
    return false;
  }
  // The document is read whole, so the folder may go once it is open.
  Midifile1.setFileName(output);
  if (!Midifile1.OpenFile()) {
    reportNotConverting(karaoke,
                        QStringLiteral("The converter wrote no valid MIDI file: ") + Midifile1.lastError().description);
    return false;
  }
  return true;
}

bool frmMidiTest::rewriteKaraokeTexts() {
  bool lyricsStarted = false;
  bool rewritten = true;
  // Inserted line breaks lengthen the track; the count is read again at every step.
  for (EventCursor = 1; rewritten && EventCursor <= Midifile1.EventCount(); ++EventCursor) {
    Midifile1.setCurrentEvent(EventCursor);
    if (Midifile1.EventStatus() != smf::MetaStatus || Midifile1.EventData1() != smf::meta::Text ||
        Midifile1.EventText().isEmpty()) {
      continue;
    }
    lyricsStarted = lyricsStarted || Midifile1.EventText().startsWith(QLatin1Char('\\'));
    if (!FirstLyricDone) rewritten = abilito();
    if (rewritten && lyricsStarted) rewritten = MODIFICOKar();
  }
  FirstLyricMark = 0;
  FirstLyricDone = false;
  if (!rewritten) {
    forms::MsgBox(QStringLiteral("Can't turn the words into lyrics\r\n\r\n") + Midifile1.lastError().description,
                  forms::vbCritical, kConversionTitle);
  }
  return rewritten;
}

bool frmMidiTest::abilito() {
  if (FirstLyricDone) return true;
  const bool credited =
      isHeaderLine(Midifile1.EventText()) ? replaceWithCredit(Midifile1) : insertCreditAtStart(Midifile1);
  if (!credited) return false;
  // The walk stands on the same event as before; an inserted credit moved it one place on.
  EventCursor = Midifile1.CurrentEvent();
  FirstLyricDone = true;
  FirstLyricMark = kFirstLyricMarked;
  return true;
}

bool frmMidiTest::MODIFICOKar() {
  // The document reads the word in its file's encoding and writes it back in the same one, so the
  // word keeps its bytes but for the mark taken off.
  QString text = Midifile1.EventText();
  // A copyright line stays a text event.
  if (text.contains(QStringLiteral("(c)"))) return true;
  bool lineBreak = text.startsWith(QLatin1Char('\\')) || text.startsWith(QLatin1Char('/'));
  if (lineBreak) text.remove(0, 1);
  const int event = Midifile1.CurrentEvent();
  if (!(Midifile1.setEventData1(smf::meta::Lyric) && Midifile1.setEventText(text) && Midifile1.UpdateEvent())) {
    return false;
  }
  if (FirstLyricMark == kFirstLyricMarked) {
    FirstLyricMark = 0;
    lineBreak = false;
  }
  if (!lineBreak) return true;
  // At delta 0 right after the event before it: the break comes with that event, and the lyric
  // it precedes, like every later event, keeps its time.
  return Midifile1.setCurrentEvent(event - 1) && Midifile1.setEventStatus(smf::MetaStatus) &&
         Midifile1.setEventData1(smf::meta::Lyric) && Midifile1.setEventData2(0) && Midifile1.setEventTime(0) &&
         Midifile1.setEventText(QStringLiteral("\r")) && Midifile1.InsertEvent();
}

bool frmMidiTest::saveConvertedSong(const QString& proposedName) {
  forms::FileDialogRequest request;
  request.kind = forms::FileDialogRequest::Kind::Save;
  request.title = QStringLiteral("Save MIDI File As");
  request.filter = kKaraokeFilter;
  request.initialFolder = QDir::currentPath();
  request.fileName = proposedName;
  // The song is saved as a MIDI file whatever name is typed, so that typing the karaoke file's own
  // name does not replace it.
  request.defaultExtension = QStringLiteral("mid");
  request.defaultExtensionRequired = true;
  request.flags = forms::OFN_OVERWRITEPROMPT;
  const forms::FileDialogResult chosen = forms::dialogs().fileDialog(request);
  if (chosen.cancelled) {
    forms::MsgBox(QStringLiteral("Nothing was saved"), forms::vbInformation, kConversionTitle);
    return false;
  }
  const QString target = forms::chosenFileToSave(request, chosen);
  Midifile1.setFileName(target);
  if (!Midifile1.SaveFileAs()) {
    forms::MsgBox(QStringLiteral("Can't save %1\r\n\r\n%2")
                      .arg(QDir::toNativeSeparators(target), Midifile1.lastError().description),
                  forms::vbCritical, kConversionTitle);
    return false;
  }
  return true;
}

}  // namespace partivo
