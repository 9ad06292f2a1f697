// Lyrics extraction: the song's lyric marks turned into an LRC file in one pass, without playing
// it, for the conversion run ("SYNCRO.LRC") and for the LRC creator of the Options menu.

#include "converter/frm_midi_test.h"
#include "common/elided_caption.h"
#include "converter/save_dialog.h"
#include "converter/handoff_files.h"
#include "converter/lrc_extraction.h"
#include "converter/lyric_marks.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/wait_cursor.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/codepage.h"
#include "platform/forms/dialog_service.h"

#include <QPushButton>

#include <string>

namespace sondrel {
bool frmMidiTest::CmdLyric_Click() {
  const forms::WaitCursor busy;
  // The lines go with the MP3 the run renders next, at the tempo the slider sets.
  return writeSongLyrics(handoffFilePath(kHandoffLyricsFile), modMidiTest::TempoScale);
}

void frmMidiTest::Mmp3_Click() { Lrc_batch(); }

void frmMidiTest::Lrc_batch() {
  const forms::FileDialogResult answer = forms::dialogs().fileDialog(
      saveAsDialog(QStringLiteral("Save Lrc File"), QStringLiteral("File Syncro (Lrc File (*.lrc)|*.lrc")));
  if (answer.cancelled || answer.fileName.isEmpty()) {
    for (QPushButton* button : {CmdPlay, btnConvert, cmdsave}) button->setEnabled(false);
    return;
  }
  {
    const forms::WaitCursor busy;
    // Nothing is rendered with these lyrics: they keep the song's own times.
    if (!writeSongLyrics(answer.fileName, 1.0)) return;
  }
  // The song is closed: it has to be opened again to go on.
  Clear();
  for (QPushButton* button : {CmdPlay, cmdsave, btnConvert}) button->setEnabled(false);
  common::setElidedCaption(cmdOpenFP, QStringLiteral("Open Midifile"));
  forms::MsgBox(QStringLiteral("Done! LRC Creator"), forms::vbQuestion, QStringLiteral("Fast Brevanto Professional"));
}

bool frmMidiTest::writeSongLyrics(const QString& path, double timeScale) {
  // A stream of its own, which only lends its marks: the song is not played.
  const HSTREAM stream = createSongStream(BASS_STREAM_DECODE, 0);
  if (stream == 0) {
    Error_(QStringLiteral("Can't play the file"));
    return false;
  }
  const std::string lrc = forms::toAnsi(lrcFromMarks(lyricMarks(stream, timeScale)));
  BASS_StreamFree(stream);
  if (const QString error = forms::writeFileAtomically(path, lrc); !error.isEmpty()) {
    forms::MsgBox(error, forms::vbExclamation);
    return false;
  }
  return true;
}

}  // namespace sondrel
