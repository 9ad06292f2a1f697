// Time texts and time tags: Convert_Time, the rows of the lyrics view, and where "Add" puts a tag.

#include "tags/convert_time.h"
#include "tags/lyric_tags.h"

#include <gtest/gtest.h>

namespace {

// The cases lie on both sides of the change of form: 3599 seconds is still "59:59", 3600 is
// "01:00:00". 3725 is 3600 + 2 * 60 + 5, hence "01:02:05".
TEST(ConvertTimeTest, MinutesAndSecondsWithHoursFromOneHourOn) {
  const struct {
    std::int32_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {75, "01:15"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
  for (const auto& each : cases) EXPECT_EQ(tags::Convert_Time(each.seconds), QLatin1String(each.text)) << each.seconds;
}

// A row is the text between the brackets, four spaces and the words of the line with outer blanks
// removed. The bracketed text need not be a time, as "[ab]" shows, but a long one gives no row.
// Neither does a line without a tag or with a bracket left open.
TEST(TimeRowsTest, OneRowPerTagOfEachLineTheLastOneWithoutALineBreakToo) {
  const struct {
    const char* text;
    QStringList rows;
  } cases[] = {
      {"[00:12][00:45]Hi\r\n", {"00:12    Hi", "00:45    Hi"}},
      {"[ab]Intro\r\n", {"ab    Intro"}},
      {"[00:12]Hello\r\n[00:15]World", {"00:12    Hello", "00:15    World"}},
      {"[00:05]Alpha\r\n[00:10]Beta\r\n[00:15]Gamma line three",
       {"00:05    Alpha", "00:10    Beta", "00:15    Gamma line three"}},
      {"[00:15][00:40]Gamma", {"00:15    Gamma", "00:40    Gamma"}},
      {"[00:12]Hello\r", {"00:12    Hello"}},
      {"[00:12]Hello\r\n  ", {"00:12    Hello"}},
      {"[00:12]Hello\r\nNo tag", {"00:12    Hello"}},
      {"  [00:12]Hello  \r\n", {"00:12    Hello"}},
      {"[a long section name]Words\r\n", {}},
      {"[00:12 never closed\r\n", {}},
      {"No tags at all\r\n", {}},
  };
  for (const auto& each : cases) EXPECT_EQ(tags::timeRows(QString::fromLatin1(each.text)), each.rows) << each.text;
}

// The rows follow the text and are not sorted by time: "03:40" of the first line comes before
// "00:15" of the second. "[Chorus]" is short enough to count as a tag and gets a row between its
// neighbours.
TEST(TimeRowsTest, ALineSungSeveralTimesGivesARowForEachTime) {
  const struct {
    const char* text;
    QStringList rows;
  } cases[] = {
      {"[00:10][01:20]Chorus\r\n", {"00:10    Chorus", "01:20    Chorus"}},
      {"[00:10][01:20][02:30][03:40]Chorus\r\n[00:15]Verse\r\n",
       {"00:10    Chorus", "01:20    Chorus", "02:30    Chorus", "03:40    Chorus", "00:15    Verse"}},
      {"[00:10][Chorus][01:20]Hey\r\n", {"00:10    Hey", "Chorus    Hey", "01:20    Hey"}},
  };
  for (const auto& each : cases) EXPECT_EQ(tags::timeRows(QString::fromLatin1(each.text)), each.rows) << each.text;
}

// The tags of a line, from "[00:00]" on, one second apart.
QString taggedLine(int tags, const QString& words) {
  QString line;
  // Two tags and "Hey" give "[00:00][00:01]Hey" and a line break.
  for (int second = 0; second < tags; ++second) line += u'[' + tags::Convert_Time(second) + u']';
  return line + words + QStringLiteral("\r\n");
}

// A line may give up to tags::kLineTagsMax rows. One tag more changes nothing: the surplus is
// dropped from the end, and the rows already there stay the same.
TEST(TimeRowsTest, ALineGivesRowsForItsFirstTagsOnly) {
  const QStringList all = tags::timeRows(taggedLine(tags::kLineTagsMax, QStringLiteral("Hey")));
  ASSERT_EQ(all.size(), tags::kLineTagsMax);
  // The seconds count from 0, so the last of kLineTagsMax tags carries kLineTagsMax - 1.
  EXPECT_EQ(all.back(), tags::Convert_Time(tags::kLineTagsMax - 1) + QStringLiteral("    Hey"));
  EXPECT_EQ(tags::timeRows(taggedLine(tags::kLineTagsMax + 1, QStringLiteral("Hey"))), all);
}

TEST(TimeRowsTest, ALongLineOfEmptyTagsGivesRowsThatGrowWithTheTextNotItsSquare) {
  // 33,000 empty tags in front of 33,000 letters: a row for each would hold about a billion characters.
  const QString line = QStringLiteral("[]").repeated(33000) + QString(33000, u'a') + QStringLiteral("\r\n");
  const QStringList rows = tags::timeRows(line);
  ASSERT_EQ(rows.size(), tags::kLineTagsMax);
  // An empty tag still gives a row, with nothing in front of the four spaces.
  EXPECT_EQ(rows.front(), QStringLiteral("    ") + QString(33000, u'a'));
  qsizetype characters = 0;
  for (const QString& row : rows) characters += row.size();
  EXPECT_LE(characters, tags::kLineTagsMax * line.size());
}

// The result is an index into the text, or no value where the line offers no usable place. For
// "[00:10][00:30]Hi" and "00:20" it is 7, just behind the seven characters of the first tag. An
// equal time puts the new tag in front, so "00:30" before "[00:30]Hi" gives 0.
TEST(TagInsertionTest, NewTagGoesBehindEarlierTimesAndBeforeEqualOrLaterOnes) {
  const struct {
    const char* line;
    const char* clock;
    std::optional<int> at;
  } cases[] = {
      {"[00:10][00:30]Hi", "00:20", 7},
      {"[00:30]Hi", "00:30", 0},
      {"Plain words", "01:02:05", 0},
      {"[00:10]Hi", "01:00:00", 7},
      {"[Chorus]Hi", "00:20", std::nullopt},     // a group without ":"
      {"[a very long group]Hi", "00:20", std::nullopt},
      {"]x[00:10]Hi", "00:20", std::nullopt},    // a "]" before the next "["
      {"[00:10 Hi", "00:20", std::nullopt},      // a "[" never closed
  };
  for (const auto& each : cases) {
    const QString line = QString::fromLatin1(each.line);
    EXPECT_EQ(tags::tagInsertionPoint(line, 0, static_cast<int>(line.size()), tags::tagTimeOf(QLatin1String(each.clock))),
              each.at)
        << each.line << " " << each.clock;
  }
}

// The two numbers passed limit the search to one line, but the result still counts from the start
// of the text. The first line fills 0 to 11 and the second begins at 13, behind the line break;
// its seven-character tag puts the new one at 20. "[00:50]" does not matter there, though it is
// later than "00:20".
TEST(TagInsertionTest, OnlyTheCaretLineCounts) {
  const QString text = QStringLiteral("[00:50]First\n[00:10]Second");
  EXPECT_EQ(tags::tagInsertionPoint(text, 13, static_cast<int>(text.size()), tags::tagTimeOf(QStringLiteral("00:20"))), 20);
  EXPECT_EQ(tags::tagInsertionPoint(text, 0, 12, tags::tagTimeOf(QStringLiteral("00:20"))), 0);
}

}  // namespace
