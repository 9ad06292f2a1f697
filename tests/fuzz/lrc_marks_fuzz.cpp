// libFuzzer target for the LRC extraction from a song's lyric marks: any marks give an LRC text
// whose every line starts with its time tag and holds no line break of its own, with no empty line.
// The input is a list of marks, each a byte of seconds since the mark before and its text up to a
// zero byte, decoded as song text.

#include "converter/lrc_extraction.h"
#include "platform/forms/song_text.h"
#include "tests/fuzz/fuzz_check.h"

#include <QRegularExpression>

#include <vector>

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
  if (lrc.isEmpty()) return 0;
  fuzz::require(lrc.endsWith(QStringLiteral("\r\n")), "the last line ends with CR LF");
  static const QRegularExpression kLine(QStringLiteral(R"(^\[\d{2,}:[0-5]\d\][^\r\n]*\z)"));
  for (const QStringView line : QStringView(lrc).chopped(2).split(u"\r\n")) {
    fuzz::require(kLine.match(line.toString()).hasMatch(), "every line is a time tag and a text without line breaks");
  }
  return 0;
}
