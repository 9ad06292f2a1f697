// The song's lyric events while it plays: shown a page of up to three lines at a time, or, in
// "RealTime Karaoke" mode, shown as the line in progress and captured into time-tagged lines that
// Stop writes to "SYNCRO.LRC".

#include "converter/frm_midi_test.h"
#include "common/elided_label.h"
#include "converter/lyric_lines_label.h"
#include "converter/handoff_files.h"
#include "converter/lrc_line.h"
#include "converter/lyric_capture.h"
#include "converter/mod_midi_test.h"
#include "platform/forms/atomic_file.h"
#include "platform/forms/codepage.h"
#include "platform/forms/dialog_service.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

namespace sondrel {
namespace {

using modMidiTest::LyricDisplay;

const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kShownLines = 3;
constexpr int kCapturedLinesShown = 2;

int lineCount(const QString& display) { return 1 + static_cast<int>(display.count(kLineEnd)); }

}  // namespace

void frmMidiTest::showLyric(const QString& text) {
  if (text.startsWith(u'@')) return;  // header texts of karaoke files
  Modulo1::LastLyricText = text;
  QString shown = text;
  if (shown.startsWith(u'\\')) {
    LyricDisplay.clear();
    shown.remove(0, 1);
  } else if (shown.startsWith(u'/') || shown.startsWith(u'<')) {
    LyricDisplay += kLineEnd;
    shown.remove(0, 1);
  }
  if (lineCount(LyricDisplay) > kShownLines) LyricDisplay.clear();  // the fourth line starts a fresh page
  LyricDisplay += shown;
  lblLyrics->setText(LyricDisplay);
  Label12->setText(Modulo1::LastLyricText);
}

void frmMidiTest::captureLyric(const QString& eventText) {
  for (const QString& text : Module1::lineTexts(eventText)) captureText(text);
}

void frmMidiTest::captureText(const QString& text) {
  if (beginsWithLineBreak(text)) {
    const QString completed = LyricDisplay;
    LyricDisplay.clear();
    // The tag belongs to the line that starts now; the log shows it ahead of the line just ended.
    const QString tag = Module1::completeLine(completed, sldPosition->value());
    Text2->setText(Text2->text() + tag + completed);
  }
  if (lineCount(LyricDisplay) > kCapturedLinesShown) LyricDisplay.clear();
  LyricDisplay += text;
  lblLyrics->setText(LyricDisplay);
  Module1::setLineInProgress(LyricDisplay);
}

void frmMidiTest::clearLyricDisplay() {
  LyricDisplay.clear();
  lblLyrics->clear();
  Label12->setText(QString());
}

void frmMidiTest::writeCapturedLyrics() {
  if (!Qorv->isChecked() || Module1::captureIsEmpty()) return;
  const std::string lrc = forms::toAnsi(Module1::capturedLrc());
  const QString failure = forms::writeFileAtomically(handoffFilePath(kHandoffLyricsFile), lrc);
  if (!failure.isEmpty()) {
    forms::MsgBox(QStringLiteral("The captured lyrics were not saved:\r\n\r\n") + failure, forms::vbExclamation);
  }
}

}  // namespace sondrel
