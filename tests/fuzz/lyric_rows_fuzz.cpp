// libFuzzer target for the time rows of lyrics, the input read both as a lyrics file and as the
// Lyrics3 block of an MP3 file: every row is a tag's content, four spaces and its line's words,
// and the rows grow with the text, not with its square; the player's rows are the same rows in
// time order; and "Add" puts a tag at a line's start or behind a tag, where a second tag of the
// same time then goes too.

#include "player/lyric_rows.h"
#include "tags/id3v1_tag.h"
#include "tags/lyric_tags.h"
#include "tags/lyrics3_block.h"
#include "tags/lyrics_file.h"
#include "tags/mmp3.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>

namespace {

void checkRows(const QString& lyrics) {
  qsizetype characters = 0;
  for (const QString& row : tags::timeRows(lyrics)) {
    fuzz::require(!row.contains(u']') && !row.contains(u'\r'), "a row holds a tag's content and the words after its line's last ']'");
    const qsizetype gap = row.indexOf(QStringLiteral("    "));
    fuzz::require(gap >= 0 && gap <= tags::kTagContentMax, "four spaces follow the tag's content");
    characters += row.size();
  }
  // A row is a content of at most 8 characters, 4 spaces and at most its line.
  const qsizetype lines = lyrics.count(u'\r');
  fuzz::require(characters <= tags::kLineTagsMax * (lyrics.size() + 12 * lines), "the rows grow with the text");
}

void checkPlayerRows(const QString& lyrics) {
  const QStringList played = player::lyricRows(lyrics);
  fuzz::require(std::is_sorted(played.begin(), played.end(),
                               [](const QString& a, const QString& b) { return player::rowSeconds(a) < player::rowSeconds(b); }),
                "the player's rows stand in time order");
  // The player reads a last line without a line break as a line too.
  QStringList rows = tags::timeRows(lyrics + u'\r');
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
