#include "converter/lrc_extraction.h"

#include "converter/lrc_line.h"
#include "platform/forms/codepage.h"

namespace sondrel {
namespace {

// A header text of a karaoke file ("@T", "@L"...) adds nothing to the lyrics.
constexpr char16_t kKaraokeHeaderMark = u'@';
// A text ending in this character starts line assembly at once.
constexpr char16_t kAssemblyMark = u'|';

// The state of one walk over the marks.
class LineAssembly {
 public:
  void take(const LyricMark& mark) {
    QString text = ansiUpperCase(mark.text);
    if (text.endsWith(kAssemblyMark)) assembling_ = true;
    if (beginsWithLineBreak(text)) {
      lineBreak();
    } else if (text.startsWith(kKaraokeHeaderMark)) {
      text.clear();
    } else if (!breakSeen_ && !assembling_) {
      // Text before the first line break forms the first line; once assembly runs, it gathers it.
      lineText_ += text;
    }
    if (assembling_) assemble(mark, text);
  }

  QString finish() {
    writeLine();
    return output_;
  }

 private:
  void lineBreak() {
    if (!breakSeen_) {
      breakSeen_ = true;
      writeLine();
      lineText_.clear();
    }
    if (linePending_) {
      linePending_ = false;
      writeLine();
      marksInLine_ = 0;
    }
    lineText_.clear();
    assembling_ = true;
  }

  // A line takes the time of its second mark: its first is often the line break alone.
  void assemble(const LyricMark& mark, const QString& text) {
    if (++marksInLine_ == 2) lineSeconds_ = mark.seconds;
    lineText_ += text;
    linePending_ = true;
  }

  void writeLine() { output_ += Lrc_format(lineSeconds_, lineText_); }

  QString output_;
  QString lineText_;
  std::int32_t lineSeconds_ = 0;
  bool linePending_ = false;
  bool breakSeen_ = false;
  bool assembling_ = false;
  int marksInLine_ = 0;
};

}  // namespace

QString Lrc_format(std::int32_t LrcLineSeconds, const QString& LrcLineText) {
  if (LrcLineText.isEmpty()) return {};
  return lrcLine(lrcTimeTag(LrcLineSeconds), LrcLineText);
}

QString ansiUpperCase(const QString& text) {
  QString upper;
  upper.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const QString character = text.mid(i, pair ? 2 : 1);
    const QString capital = character.toUpper();
    const bool keepsAByte = forms::isAnsiRepresentable(capital) || !forms::isAnsiRepresentable(character);
    upper += keepsAByte ? capital : character;
    i += character.size();
  }
  return upper;
}

QString lrcFromMarks(const std::vector<LyricMark>& marks) {
  LineAssembly assembly;
  LineBreakMarks breaks;
  for (const LyricMark& mark : marks) {
    // An empty mark carries neither text nor a line break: it gives no texts.
    for (const QString& text : breaks.split(mark.text)) assembly.take({text, mark.seconds});
  }
  return assembly.finish();
}

}  // namespace sondrel
