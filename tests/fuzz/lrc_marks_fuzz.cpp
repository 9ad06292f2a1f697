// libFuzzer target for the LRC extraction from a song's lyric marks: any marks give an LRC text
// whose every line starts with its time tag and holds no line break of its own, with no empty line,
// and the words survive: the text of every mark, less its line breaks and the line-break mark in
// front of each piece between them, stands in the lines' texts in the order of the marks.
// The input is a list of marks, each a byte of seconds since the mark before and its text up to a
// zero byte, decoded as song text.

#include "converter/lrc_extraction.h"
#include "converter/lrc_line.h"
#include "platform/forms/song_text.h"
#include "tests/fuzz/fuzz_check.h"

#include <QRegularExpression>

#include <vector>

namespace {

// The words a mark brings to the lines, in upper case; nothing for a karaoke header text ("@T...").
QString wordsOf(const QString& markText) {
  if (markText.startsWith(u'@')) return {};
  static const QRegularExpression kBreaks(QStringLiteral("[\r\n]+"));
  QString words;
  for (const QString& piece : markText.split(kBreaks)) words += sondrel::withoutLineBreak(piece);
  return sondrel::ansiUpperCase(words);
}

// Every mark's words in the lines' texts (the lines without their tags and line ends, joined), in order.
void requireTheWords(const std::vector<sondrel::LyricMark>& marks, QStringView lrc) {
  QString texts;
  for (const QStringView line : lrc.chopped(2).split(u"\r\n")) texts += line.sliced(line.indexOf(u']') + 1);
  qsizetype from = 0;
  for (const sondrel::LyricMark& mark : marks) {
    const QString words = wordsOf(mark.text);
    const qsizetype at = texts.indexOf(words, from);
    fuzz::require(at >= 0, "the words of every mark stand in the lines, in the order of the marks");
    from = at + words.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<sondrel::LyricMark> marks;
  std::int32_t seconds = 0;
  for (std::size_t at = 0; at < size;) {
    seconds += data[at++];
    std::size_t end = at;
    while (end < size && data[end] != 0) ++end;
    marks.push_back({forms::songText(fuzz::bytesOf(data + at, end - at)), seconds});
    at = end + 1;
  }

  const QString lrc = sondrel::lrcFromMarks(marks);
  if (lrc.isEmpty()) {
    for (const sondrel::LyricMark& mark : marks) fuzz::require(wordsOf(mark.text).isEmpty(), "marks with words give lines");
    return 0;
  }
  fuzz::require(lrc.endsWith(QStringLiteral("\r\n")), "the last line ends with CR LF");
  static const QRegularExpression kLine(QStringLiteral(R"(^\[\d{2,}:[0-5]\d\][^\r\n]*\z)"));
  for (const QStringView line : QStringView(lrc).chopped(2).split(u"\r\n")) {
    fuzz::require(kLine.match(line.toString()).hasMatch(), "every line is a time tag and a text without line breaks");
  }
  requireTheWords(marks, lrc);
  return 0;
}
