// libFuzzer target for the MIDI document: any file opens or is refused with a reason; every event
// of an opened document can be selected, and writing its own fields back changes nothing (or is
// refused); the document saves to a file that reads back as the same song.

#include "platform/midifile/midifile.h"
#include "platform/smf/reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <QFile>

namespace {

using MidifileLib::ErrorCode;
using MidifileLib::Midifile;

// Selects every event and writes its own fields back into it.
void updateEveryEventUnchanged(Midifile& document) {
  for (int track = 1; track <= document.TrackCount(); ++track) {
    fuzz::require(document.setCurrentTrack(track), "every track can be selected");
    for (int event = 1; event <= document.EventCount(); ++event) {
      fuzz::require(document.setCurrentEvent(event), "every event can be selected");
      const int status = document.EventStatus();
      const int count = document.EventCount();
      if (!document.UpdateEvent()) {
        fuzz::require(document.lastError().code == ErrorCode::InvalidEvent, "a refused update says why");
      }
      fuzz::require(document.EventCount() == count && document.EventStatus() == status,
                    "an update with the event's own fields leaves it as it was");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const QString opened = fuzz::scratchFile("song.mid", bytes);
  Midifile document;
  document.setFileName(opened);
  if (!document.OpenFile()) {
    fuzz::require(document.lastError().code == ErrorCode::ReadFailed && !document.lastError().description.isEmpty(),
                  "a file that does not open says why");
    fuzz::require(document.TrackCount() == 0, "a refused file leaves no document open");
    return 0;
  }
  updateEveryEventUnchanged(document);

  const QString saved = opened + QStringLiteral(".saved.mid");
  document.setFileName(saved);
  fuzz::require(document.SaveFileAs(), "an opened document saves");
  const smf::Result<smf::File> original = smf::read(bytes);
  const smf::Result<smf::File> reread = smf::readFile(QFile::encodeName(saved).toStdString());
  fuzz::require(original && reread && reread.value() == original.value(), "the saved file reads as the same song");

  Midifile reopened;
  reopened.setFileName(saved);
  fuzz::require(reopened.OpenFile() && reopened.TrackCount() == document.TrackCount(), "the saved file opens again");
  return 0;
}
