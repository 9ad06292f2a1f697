// libFuzzer target for the time rows of lyrics, the input read both as a lyrics file and as the
// Lyrics3 block of an MP3 file: every row is a tag's content, four spaces and its line's words;
// each line, the text after the last line break too, gives a row for every tag it opens with (up
// to kLineTagsMax), counted here apart from the code under test, and at most one row per "[" it
// holds, so that the bytes the rows hold grow with the text, not with its square; the player's
// rows are the same rows in time order; and "Add" puts a tag at a line's start or behind a tag,
// where a second tag of the same time then goes too.

#include "player/lyric_rows.h"
#include "tags/id3v1_tag.h"
#include "tags/lyric_tags.h"
#include "tags/lyrics3_block.h"
#include "tags/lyrics_file.h"
#include "tags/mmp3.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The words of a row: its line's text after the line's last "]", without the blanks it ends with.
QString wordsOf(QStringView line) {
  QStringView words = line.sliced(line.lastIndexOf(u']') + 1);
  while (words.endsWith(u' ')) words.chop(1);
  return words.toString();
}

// The contents of the tags a line opens with: the bracket groups that follow one another from its
// start, with nothing but blanks and line feeds before and between them, of at most
// kTagContentMax characters (a longer group is no tag, and the scan goes on behind it).
QStringList openingTags(QStringView line) {
  QStringList contents;
  qsizetype at = 0;
  while (true) {
    while (at < line.size() && line[at].isSpace()) ++at;
    if (at == line.size() || line[at] != u'[') return contents;
    const qsizetype close = line.indexOf(u']', at);
    if (close < 0) return contents;
    const QStringView content = line.sliced(at + 1, close - at - 1);
    if (content.size() <= tags::kTagContentMax) contents << content.toString();
    at = close + 1;
  }
}

// The rows of a line: a row for each tag it opens with, in order, up to kLineTagsMax, and no more
// rows than it has "[" or than kLineTagsMax.
void checkLineRows(const QString& line, const QStringList& rows) {
  const QStringList opening = openingTags(line);
  const qsizetype kept = std::min<qsizetype>(opening.size(), tags::kLineTagsMax);
  fuzz::require(rows.size() >= kept, "a line gives a row for every tag it opens with, up to its limit");
  fuzz::require(rows.size() <= std::min<qsizetype>(line.count(u'['), tags::kLineTagsMax),
                "a line gives at most a row per \"[\" and at most its limit of rows");
  const QString words = wordsOf(line);
  for (qsizetype i = 0; i < kept; ++i) {
    fuzz::require(rows[i] == opening[i] + QStringLiteral("    ") + words,
                  "a tag the line opens with gives its content, four spaces and the line's words");
  }
}

// The bytes of the rows' texts, which a line's rows bound: at most kLineTagsMax rows of a content
// of at most kTagContentMax characters, four spaces and at most the line.
void checkRowBytes(const QString& lyrics, const QStringList& rows) {
  std::uint64_t bytes = 0;
  for (const QString& row : rows) bytes += static_cast<std::uint64_t>(row.size()) * sizeof(QChar);
  const std::uint64_t lines = static_cast<std::uint64_t>(lyrics.count(u'\r')) + 1;
  const std::uint64_t bound = std::uint64_t{tags::kLineTagsMax} * sizeof(QChar) *
                              (static_cast<std::uint64_t>(lyrics.size()) + (tags::kTagContentMax + 4) * lines);
  if (bytes > bound) {
    std::fprintf(stderr, "%llu bytes of rows from %lld characters of lyrics, bound %llu\n",
                 static_cast<unsigned long long>(bytes), static_cast<long long>(lyrics.size()),
                 static_cast<unsigned long long>(bound));
  }
  fuzz::require(bytes <= bound, "the rows hold more bytes than kLineTagsMax rows of each line can");
}

void checkRows(const QString& lyrics) {
  const QStringList rows = tags::timeRows(lyrics);
  checkRowBytes(lyrics, rows);
  for (const QString& row : rows) {
    fuzz::require(!row.contains(u']') && !row.contains(u'\r'), "a row holds a tag's content and the words after its line's last ']'");
    const qsizetype gap = row.indexOf(QStringLiteral("    "));
    fuzz::require(gap >= 0 && gap <= tags::kTagContentMax, "four spaces follow the tag's content");
  }
  // The rows of the text are its lines' rows one after another; the text after its last line
  // break is a line too.
  qsizetype next = 0;
  for (const QString& line : lyrics.split(u'\r')) {
    const QStringList lineRows = tags::timeRows(line);
    checkLineRows(line, lineRows);
    fuzz::require(rows.mid(next, lineRows.size()) == lineRows, "the text's rows are its lines' rows in order");
    next += lineRows.size();
  }
  fuzz::require(next == rows.size(), "every row comes from a line");
}

void checkPlayerRows(const QString& lyrics) {
  const QStringList played = player::lyricRows(lyrics);
  fuzz::require(std::is_sorted(played.begin(), played.end(),
                               [](const QString& a, const QString& b) { return player::rowSeconds(a) < player::rowSeconds(b); }),
                "the player's rows stand in time order");
  QStringList rows = tags::timeRows(lyrics);
  QStringList sortedPlayed = played;
  rows.sort();
  sortedPlayed.sort();
  fuzz::require(sortedPlayed == rows, "the player's rows are the lyrics' rows");
}

// "Add" on the line box[lineStart, lineEnd) at the time of clock.
void checkInsertion(const QString& box, int lineStart, int lineEnd, const QString& clock) {
  const tags::TagTime time = tags::tagTimeOf(clock);
  const std::optional<int> at = tags::tagInsertionPoint(box, lineStart, lineEnd, time);
  if (!at) return;
  fuzz::require(*at >= lineStart && *at <= box.size(), "the tag goes from the caret line on");
  fuzz::require(*at == lineStart || box[*at - 1] == u']', "the tag goes at the line's start or behind a tag");
  const QString tag = u'[' + clock + u']';
  const int shiftedEnd = *at <= lineEnd ? lineEnd + static_cast<int>(tag.size()) : lineEnd;
  fuzz::require(tags::tagInsertionPoint(QString(box).insert(*at, tag), lineStart, shiftedEnd, time) == at,
                "a second tag of the same time goes in front of the first");
}

// "Add" at a few times on up to 16 lines spread over the box, which holds the lines apart by line feeds.
void checkInsertions(const QString& lyrics) {
  const QString box = QString(lyrics).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = box.split(u'\n');
  const qsizetype step = std::max<qsizetype>(1, lines.size() / 16);
  int lineStart = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineEnd = lineStart + static_cast<int>(lines[i].size());
    if (i % step == 0) {
      for (const char* clock : {"00:00", "00:12", "59:59", "01:02:05"}) checkInsertion(box, lineStart, lineEnd, QLatin1String(clock));
    }
    lineStart = lineEnd + 1;
  }
}

void check(const QString& lyrics) {
  checkRows(lyrics);
  checkPlayerRows(lyrics);
  checkInsertions(lyrics);
}

// The lyrics of an MP3 file whose Lyrics3 block holds the bytes.
QString lyrics3Lyrics(QByteArrayView bytes) {
  const QByteArray frame = QByteArray("\xFF\xFB\x90\x64") + QByteArray(413, '\0');  // MPEG 1 layer 3, 128 kbit/s
  const QByteArray file =
      frame + tags::buildLyrics3Block(bytes.first(std::min(bytes.size(), tags::kMaxLyrics3Length))) + tags::id3v1Bytes({});
  const QString path = fuzz::scratchFile("song.mp3", std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
  tags::Mmp3() = {};
  return tags::GetMp3Info(path).Lyrics;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  check(tags::lyricsFileLines(bytes));
  check(lyrics3Lyrics(bytes));
  return 0;
}
